#include "platform/kernel/private_profile.h"

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/decimal.h"

#include "platform/kernel/byte_order_mark.h"
#include "platform/kernel/file_errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// With '\r' among the blanks, lines of a CRLF file trim like any others.
constexpr std::string_view blanks = " \t\r";

std::string_view Trim(std::string_view text)
{
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    // Folds ASCII letters only, independent of the locale; other bytes must match exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

fs::path ConfigFolder()
{
    // XDG: a relative XDG_CONFIG_HOME is invalid and is ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return fs::path{xdg} / "vantrel";
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; the password database answers next, then "/".
    if (!home || home[0] == '\0') {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : "/";
    }
    return fs::path{home} / ".config" / "vantrel";
}

// The section name of a "[name]" line, or nothing for another line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[')
        return std::nullopt;
    size_t close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    // Text after the bracket is ignored: "[ Main ] x" gives "Main". "[]" gives an empty name,
    // which still counts as a header.
    return Trim(line.substr(1, close - 1));
}

// A "key=value" line split into its trimmed parts; comments give nothing.
struct Entry {
    std::string_view key;
    std::string_view value;
};

std::optional<Entry> EntryOf(std::string_view line)
{
    std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';')
        return std::nullopt;
    // The first '=' splits the line, so "a=b=c" has the key "a" and the value "b=c".
    size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return Entry{Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))};
}

bool EndsInCarriageReturn(std::string_view line) { return !line.empty() && line.back() == '\r'; }

// Text holds no control characters but the blanks, line ends and the
// Ctrl+Z an old editor may leave at the end: a file with others (a NUL, an
// escape) is some other kind of file put in the settings file's place.
bool LooksLikeText(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && !std::strchr("\t\n\v\f\r\x1a", c)) || byte == 0x7F;
    });
}

// The temporary files of replacements in the folder that a run killed
// before it could remove them left (SIGKILL, a power cut). Called with the
// folder's settings lock held: every replacement there is made under it, so
// a file of ours older than this moment belongs to no live writer.
void RemoveStaleTemporaryFiles(const fs::path& folder)
{
    const auto now = fs::file_time_type::clock::now();
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (IsReplacementTemporaryName(entry.path().filename().native()) &&
            entry.symlink_status(ignored).type() == fs::file_type::regular &&
            entry.last_write_time(ignored) < now)
            fs::remove(entry.path(), ignored);
    }
}

}  // namespace

// The settings file as it was read, held open so that a write copies the
// lines it keeps from the very file it read.
class PrivateProfileSnapshot::ReadFile {
public:
    explicit ReadFile(int fd) : fd_(fd) {}
    ~ReadFile() { ::close(fd_); }
    ReadFile(const ReadFile&) = delete;
    ReadFile& operator=(const ReadFile&) = delete;

    int fd() const { return fd_; }

    // Hands the bytes [from, to) to write() in chunks; an error when the file
    // holds fewer of them now than when it was read.
    std::error_code CopyRange(off_t from, off_t to, const std::function<std::error_code(std::string_view)>& write) const
    {
        std::vector<char> chunk(std::min<off_t>(to - from, kCopyChunk));
        while (from < to) {
            const ssize_t count = ::pread(fd_, chunk.data(), static_cast<size_t>(std::min<off_t>(to - from, kCopyChunk)), from);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return LastSystemError();
            if (count == 0)
                return FileError::ChangedWhileRead;
            if (std::error_code error = write(std::string_view(chunk.data(), static_cast<size_t>(count))))
                return error;
            from += count;
        }
        return {};
    }

private:
    static constexpr off_t kCopyChunk = 256 * 1024;
    int fd_;
};

namespace {

// Opens the settings file for reading: -1 with no error for a missing one.
// Only a regular file is read.
int OpenSettingsFile(const fs::path& path, std::error_code& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno == ENOENT ? std::error_code{} : LastSystemError();
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        error = LastSystemError();
    else if (S_ISDIR(status.st_mode))
        error = std::error_code(EISDIR, std::system_category());
    else if (!S_ISREG(status.st_mode))
        error = FileError::NotRegularFile;
    if (error) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// Keeps what a line of the file is: sections and entries with their text,
// runs of other lines as one place in the file, blank lines not at all.
void PrivateProfileSnapshot::NoteLine(off_t start, off_t end, std::string_view text, bool ended)
{
    if (!hasLines_)
        lineEnd_ = EndsInCarriageReturn(text) ? "\r" : "";
    hasLines_ = true;
    lastLineUnended_ = !ended;
    lastLineBlank_ = Trim(text).empty();
    if (lastLineBlank_)
        return;
    Line line;
    line.start = start;
    line.end = end;
    line.carriageReturn = EndsInCarriageReturn(text);
    if (SectionName(text) || EntryOf(text)) {
        auto kept = std::make_shared<const std::string>(text);
        if (const std::optional<std::string_view> name = SectionName(*kept)) {
            line.kind = Line::Section;
            line.name = *name;
        } else {
            const std::optional<Entry> entry = EntryOf(*kept);
            line.kind = Line::Entry;
            line.name = entry->key;
            line.value = entry->value;
        }
        line.text = std::move(kept);
    } else if (!lines_.empty() && lines_.back().kind == Line::Other) {
        lines_.back().end = end;
        return;
    }
    lines_.push_back(std::move(line));
}

PrivateProfileSnapshot PrivateProfileSnapshot::Read(std::string_view fileName)
{
    PrivateProfileSnapshot snapshot;
    snapshot.path_ = PrivateProfilePath(fileName);
    const int fd = OpenSettingsFile(snapshot.path_, snapshot.error_);
    if (fd < 0)
        return snapshot;
    auto file = std::make_shared<const ReadFile>(fd);
    // A file that cannot be read is an empty snapshot with the reason.
    auto failed = [&](std::error_code error) {
        PrivateProfileSnapshot empty;
        empty.path_ = snapshot.path_;
        empty.error_ = error;
        return empty;
    };
    std::vector<char> chunk(64 * 1024);
    std::string pending;  // the start of a line that runs on into the next chunk
    off_t at = 0;         // where the chunk is in the file
    off_t lineStart = 0;
    for (;;) {
        const ssize_t count = ::read(fd, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            return failed(LastSystemError());
        }
        if (count == 0)
            break;
        std::string_view text(chunk.data(), static_cast<size_t>(count));
        size_t used = 0;
        if (at == 0) {
            // The first read of a regular file brings at least its first 3 bytes.
            const ByteOrderMark mark = ByteOrderMarkOf(text);
            if (mark == ByteOrderMark::Utf16)
                snapshot.error_ = FileError::Utf16Text;
            used = lineStart = mark == ByteOrderMark::Utf8 ? kUtf8MarkSize : 0;
        }
        if (!snapshot.error_ && !LooksLikeText(text))
            snapshot.error_ = FileError::NotText;
        if (snapshot.error_)
            return failed(snapshot.error_);
        for (size_t newline; (newline = text.find('\n', used)) != std::string_view::npos; used = newline + 1) {
            const off_t end = at + static_cast<off_t>(newline) + 1;
            if (pending.empty()) {
                snapshot.NoteLine(lineStart, end, text.substr(used, newline - used), true);
            } else {
                pending.append(text.substr(used, newline - used));
                snapshot.NoteLine(lineStart, end, pending, true);
                pending.clear();
            }
            lineStart = end;
        }
        pending.append(text.substr(used));
        at += count;
    }
    if (lineStart < at)
        snapshot.NoteLine(lineStart, at, pending, false);
    snapshot.size_ = at;
    snapshot.file_ = std::move(file);
    return snapshot;
}

std::optional<std::string_view> PrivateProfileSnapshot::Value(std::string_view section, std::string_view key) const
{
    std::optional<size_t> line = KeyLine(section, key);
    if (!line)
        return std::nullopt;
    return lines_[*line].value;
}

int PrivateProfileSnapshot::GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                      std::span<char> buffer) const
{
    if (buffer.empty())
        return 0;
    const std::string_view value = Value(section, key).value_or(defaultValue);
    // One byte is kept for the terminator: "abcdef" in a buffer of 4 becomes "abc" and returns 3.
    const size_t count = std::min(value.size(), buffer.size() - 1);
    std::copy_n(value.begin(), count, buffer.begin());
    buffer[count] = '\0';
    return static_cast<int>(count);
}

int PrivateProfileSnapshot::GetInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const std::optional<std::string_view> value = Value(section, key);
    // A stored value is cut to 16 bits, so "40000" gives -25536, and one without digits gives 0.
    // The default is returned unchanged.
    return value ? DecimalPrefixInt16(*value) : defaultValue;
}

// A line set since, at the end of the text (after its blank lines).
void PrivateProfileSnapshot::Append(Line line)
{
    line.anchor = size_;
    lines_.push_back(std::move(line));
    hasLines_ = true;
    lastLineBlank_ = false;
}

bool PrivateProfileSnapshot::Set(std::string_view section, std::string_view key, std::string_view value)
{
    // A line break would end the entry and start lines of its own.
    for (std::string_view part : {section, key, value})
        if (part.find_first_of("\r\n") != std::string_view::npos)
            return false;
    // New lines end as the file's first line does (CR LF or LF).
    auto newLine = [&](Line::Kind kind, std::string text) {
        Line line;
        line.kind = kind;
        line.text = std::make_shared<const std::string>(std::move(text));
        line.carriageReturn = lineEnd_ == "\r";
        return line;
    };
    auto entryLine = [&] {
        Line line = newLine(Line::Entry, std::string{key} + "=" + std::string{value});
        line.name = std::string_view(*line.text).substr(0, key.size());
        line.value = std::string_view(*line.text).substr(key.size() + 1);
        return line;
    };
    if (std::optional<size_t> at = KeyLine(section, key)) {
        // The replaced line keeps its own end and its place.
        Line& old = lines_[*at];
        Line line = entryLine();
        line.start = old.start;
        line.end = old.end;
        line.anchor = old.anchor;
        line.carriageReturn = old.carriageReturn;
        line.replaced = old.start >= 0;
        old = std::move(line);
        return true;
    }
    std::optional<size_t> header = SectionLine(section);
    if (!header) {
        const bool blankLine = hasLines_ && !lastLineBlank_;
        if (blankLine)
            Append(newLine(Line::Other, ""));
        Line heading = newLine(Line::Section, "[" + std::string{section} + "]");
        heading.name = std::string_view(*heading.text).substr(1, section.size());
        Append(std::move(heading));
        Append(entryLine());
        return true;
    }
    // After the section's last line that is not blank, so blank lines
    // before the next section stay.
    size_t insertAt = *header + 1;
    while (insertAt < lines_.size() && lines_[insertAt].kind != Line::Section)
        ++insertAt;
    // The blank line set before a new section is no line of this one.
    while (insertAt > *header + 1 && lines_[insertAt - 1].start < 0 && lines_[insertAt - 1].text->empty())
        --insertAt;
    const Line& before = lines_[insertAt - 1];
    Line line = entryLine();
    line.anchor = before.start >= 0 ? before.end : before.anchor;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
    return true;
}

std::error_code PrivateProfileSnapshot::WriteTo(const std::function<std::error_code(std::string_view)>& write) const
{
    off_t copied = 0;
    // A last line that had no end keeps having none while it stays last,
    // and gets the file's line end when lines come after it.
    bool lastLineOpen = lastLineUnended_;
    auto copyUpTo = [&](off_t to) -> std::error_code {
        if (to <= copied)
            return {};
        std::error_code error = file_ ? file_->CopyRange(copied, to, write) : FileError::ChangedWhileRead;
        copied = to;
        return error;
    };
    auto writeLine = [&](const Line& line) {
        return write(*line.text + (line.carriageReturn ? "\r\n" : "\n"));
    };
    for (const Line& line : lines_) {
        std::error_code error;
        if (line.start >= 0 && !line.replaced) {
            error = copyUpTo(line.end);
        } else if (line.start >= 0) {
            error = copyUpTo(line.start);
            if (!error)
                error = writeLine(line);
            copied = line.end;
            lastLineOpen = lastLineOpen && line.end != size_;
        } else {
            error = copyUpTo(line.anchor);
            if (!error && lastLineOpen && copied == size_) {
                error = write(lineEnd_ + "\n");
                lastLineOpen = false;
            }
            if (!error)
                error = writeLine(line);
        }
        if (error)
            return error;
    }
    return copyUpTo(size_);
}

std::optional<size_t> PrivateProfileSnapshot::SectionLine(std::string_view section) const
{
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Line::Section && SameNameIgnoringCase(lines_[i].name, section))
            return i;
    return std::nullopt;
}

std::optional<size_t> PrivateProfileSnapshot::KeyLine(std::string_view section, std::string_view key) const
{
    std::optional<size_t> header = SectionLine(section);
    if (!header)
        return std::nullopt;
    for (size_t i = *header + 1; i < lines_.size() && lines_[i].kind != Line::Section; ++i)
        if (lines_[i].kind == Line::Entry && SameNameIgnoringCase(lines_[i].name, key))
            return i;
    return std::nullopt;
}

std::error_code UpdatePrivateProfile(std::string_view fileName,
                                     const std::function<bool(PrivateProfileSnapshot&)>& change,
                                     PrivateProfileSnapshot* after, std::chrono::milliseconds lockTimeout)
{
    PrivateProfileSnapshot ignored;
    PrivateProfileSnapshot& snapshot = after ? *after : ignored;
    const fs::path folder = PrivateProfilePath(fileName).parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        snapshot = PrivateProfileSnapshot::Read(fileName);
        return error;
    }
    // The lock's name does not depend on which spelling of the file exists.
    const ProfileLock lock(folder / (std::string(fileName) + ".lock"), lockTimeout);
    if (!lock.error())
        RemoveStaleTemporaryFiles(folder);
    snapshot = PrivateProfileSnapshot::Read(fileName);
    if (lock.error())
        return lock.error();
    if (snapshot.error())
        return snapshot.error();
    if (!change(snapshot))
        return {};
    // Streamed: the lines kept are copied from the file, never all held.
    AtomicFileReplacement replacement(snapshot.path());
    if (replacement.error())
        return replacement.error();
    if (const std::error_code failure = snapshot.WriteTo([&](std::string_view bytes) { return replacement.write(bytes); }))
        replacement.fail(failure);
    return replacement.commit();
}

fs::path PrivateProfilePath(std::string_view fileName)
{
    fs::path folder = ConfigFolder();
    std::error_code error;
    if (fs::exists(folder / fileName, error))
        return folder / fileName;
    // Names were case-blind where these files come from: use a file whose
    // name differs only in case, the first in name order if there are several.
    std::optional<fs::path> match;
    // If the folder cannot be opened, the loop has no entries and the requested spelling is
    // returned. Capitals sort first: "App.ini" wins over "app.ini".
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        fs::path name = entry.path().filename();
        if (SameNameIgnoringCase(name.native(), fileName) && (!match || name < match->filename()))
            match = entry.path();
    }
    return match.value_or(folder / fileName);
}

int GetPrivateProfileString(std::string_view section, std::string_view key,
                            std::string_view defaultValue, std::span<char> buffer,
                            std::string_view fileName)
{
    // Each call reads the file again; values that must agree with each other should come from one
    // snapshot.
    return PrivateProfileSnapshot::Read(fileName).GetString(section, key, defaultValue, buffer);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         std::string_view fileName)
{
    return PrivateProfileSnapshot::Read(fileName).GetInt(section, key, defaultValue);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName)
{
    // UpdatePrivateProfile reports no error when Set refuses, so the refusal is carried out here.
    // If the callback never runs, this stays true and the error alone decides.
    bool accepted = true;
    const std::error_code error = UpdatePrivateProfile(fileName, [&](PrivateProfileSnapshot& settings) {
        accepted = settings.Set(section, key, value);
        return accepted;
    });
    return accepted && !error;
}
