#pragma once
// Private settings files of the usual form: "[Section]" lines, then
// "key=value" lines. Section and key names match without regard to case.
//
// A file is named without a directory ("VANTREL.INI") and lives in
// $XDG_CONFIG_HOME/vantrel/ (default ~/.config/vantrel/); an existing file
// there whose name differs only in case is used. Every write replaces the file
// atomically (a temporary file renamed over it), so an interrupted write never
// leaves a half-written file behind, and runs under the file's lock, so that
// writers in other processes lose nothing of each other's.
//
// The file is read as it is kept: a leading UTF-8 byte-order mark is skipped
// (and kept when the file is written again), CR LF line ends are read as line
// ends, and the first of two sections of one name is the one that counts. A
// file in UTF-16, or one holding control characters text does not hold (a
// NUL), is not read and never replaced. A write keeps every line it does not
// change byte for byte, CR LF ends included, and new lines end as the
// file's first line does.

#include "platform/kernel/profile_lock.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <system_error>
#include <vector>

// One read of a settings file: every lookup answers from the same reading,
// so an operation that needs many keys reads the file once.
//
// The file is read in chunks and only its sections and entries are kept
// (with where each line is in the file); the lines between them are copied
// from the file when it is written again. So a huge file of blank lines or
// comments costs memory in proportion to its entries and to what is set,
// not to its size.
class PrivateProfileSnapshot {
public:
    // Reads the file once. A missing file is an empty snapshot, not an error.
    static PrivateProfileSnapshot Read(std::string_view fileName);

    // Why the file could not be read; the snapshot is then empty and the
    // file must not be replaced from it.
    std::error_code error() const { return error_; }
    const std::filesystem::path& path() const { return path_; }

    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
    // As GetPrivateProfileString and GetPrivateProfileInt, from this copy.
    int GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                  std::span<char> buffer) const;
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

    // Changes this copy only; false for an entry holding a line break.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // The text as changed, handed to write() front to back in parts; the
    // first error write() returns, or that the file read changed since.
    std::error_code WriteTo(const std::function<std::error_code(std::string_view)>& write) const;

private:
    // A line that is not blank. One of the file sits at [start, end) in it,
    // its line break included; one set since has no place there (start < 0)
    // and comes at `anchor`, after the line before it.
    struct Line {
        enum Kind : unsigned char { Section, Entry, Other } kind = Other;
        off_t start = -1;
        off_t end = -1;
        off_t anchor = -1;
        // A section's or entry's text without its line end, which name (the
        // section's or the key) and value look into; Other lines keep none.
        std::shared_ptr<const std::string> text;
        std::string_view name;
        std::string_view value;
        bool carriageReturn = false;  // it ends (is to end) in CR LF
        bool replaced = false;        // a line of the file with a new text
    };
    class ReadFile;

    void NoteLine(off_t start, off_t end, std::string_view text, bool ended);
    std::optional<size_t> SectionLine(std::string_view section) const;
    std::optional<size_t> KeyLine(std::string_view section, std::string_view key) const;
    void Append(Line line);

    std::filesystem::path path_;
    std::error_code error_;
    // The file as read, open, for copying its lines into a write; shared,
    // so a copy of the snapshot copies from the same.
    std::shared_ptr<const ReadFile> file_;
    off_t size_ = 0;
    // The sections, entries and other lines that are not blank (runs of
    // those with only blank lines between them as one), and the lines set
    // since, in the order of the text.
    std::vector<Line> lines_;
    bool hasLines_ = false;
    bool lastLineBlank_ = false;
    bool lastLineUnended_ = false;  // the text ended without a line break
    std::string lineEnd_;           // "\r" when the first line ends in CR LF: new lines do too
};

// A read-modify-write under the file's lock: reads the file, lets change()
// alter the copy, and replaces the file with it in one atomic write when
// change() returns true. after, when given, receives the copy as changed,
// also when it could not be written. Creates the folder when needed.
std::error_code UpdatePrivateProfile(std::string_view fileName,
                                     const std::function<bool(PrivateProfileSnapshot&)>& change,
                                     PrivateProfileSnapshot* after = nullptr,
                                     std::chrono::milliseconds lockTimeout = kProfileLockTimeout);

// Copies the key's value, or defaultValue when the key or the file is missing,
// into buffer, cut to buffer.size() - 1 characters and NUL-terminated.
// Returns the number of characters copied.
int GetPrivateProfileString(std::string_view section, std::string_view key,
                            std::string_view defaultValue, std::span<char> buffer,
                            std::string_view fileName);

// The key's value read by the standard decimal conversion (low 16 bits), or
// defaultValue when the key or the file is missing.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         std::string_view fileName);

// Sets the key's value, creating the folder, the file and the section when
// needed. Returns false when the file could not be written; the old file is
// then left as it was.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName);

// Where a settings file of that name is read and written.
std::filesystem::path PrivateProfilePath(std::string_view fileName);
