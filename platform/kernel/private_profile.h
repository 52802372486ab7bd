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
#include <system_error>
#include <vector>

// One read of a settings file: every lookup answers from the same text, so
// an operation that needs many keys reads the file once.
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
    std::string Contents() const;

private:
    std::optional<size_t> SectionLine(std::string_view section) const;
    std::optional<size_t> KeyLine(std::string_view section, std::string_view key) const;

    std::filesystem::path path_;
    std::error_code error_;
    // The lines, without line ends, look into the text as read and into the
    // lines set since; shared, so a copy of the snapshot looks at the same.
    std::shared_ptr<const std::string> text_;
    std::vector<std::shared_ptr<const std::string>> added_;
    std::vector<std::string_view> lines_;
    bool byteOrderMark_ = false;
    bool lastLineUnended_ = false;  // the text ended without a line break
    const char* unendedLine_ = nullptr;  // where that last line starts in the text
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
