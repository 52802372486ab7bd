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

// The whole file; a missing one is empty. Only a regular file is read.
std::error_code ReadWholeFile(const fs::path& path, std::string& text)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? std::error_code{} : LastSystemError();
    std::error_code error;
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        error = LastSystemError();
    else if (S_ISDIR(status.st_mode))
        error = std::error_code(EISDIR, std::system_category());
    else if (!S_ISREG(status.st_mode))
        error = FileError::NotRegularFile;
    else
        text.reserve(static_cast<size_t>(status.st_size));
    char chunk[64 * 1024];
    while (!error) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            error = LastSystemError();
        if (count <= 0)
            break;
        text.append(chunk, static_cast<size_t>(count));
    }
    ::close(fd);
    return error;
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

PrivateProfileSnapshot PrivateProfileSnapshot::Read(std::string_view fileName)
{
    PrivateProfileSnapshot snapshot;
    snapshot.path_ = PrivateProfilePath(fileName);
    auto text = std::make_shared<std::string>();
    snapshot.error_ = ReadWholeFile(snapshot.path_, *text);
    std::string_view rest = *text;
    const ByteOrderMark mark = ByteOrderMarkOf(rest);
    if (!snapshot.error_ && mark == ByteOrderMark::Utf16)
        snapshot.error_ = FileError::Utf16Text;
    if (!snapshot.error_ && !LooksLikeText(rest))
        snapshot.error_ = FileError::NotText;
    if (snapshot.error_)
        return snapshot;
    snapshot.byteOrderMark_ = mark == ByteOrderMark::Utf8;
    if (snapshot.byteOrderMark_)
        rest.remove_prefix(kUtf8MarkSize);
    // Lines keep a CR of their CR LF end (every reading of a line trims it),
    // so that a line nothing changes is written back byte for byte.
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        snapshot.lines_.push_back(rest.substr(0, end));
        snapshot.lastLineUnended_ = end == std::string_view::npos;
        snapshot.unendedLine_ = rest.data();
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    snapshot.lineEnd_ = !snapshot.lines_.empty() && EndsInCarriageReturn(snapshot.lines_.front()) ? "\r" : "";
    snapshot.text_ = std::move(text);
    return snapshot;
}

std::optional<std::string_view> PrivateProfileSnapshot::Value(std::string_view section, std::string_view key) const
{
    std::optional<size_t> line = KeyLine(section, key);
    if (!line)
        return std::nullopt;
    return EntryOf(lines_[*line])->value;
}

int PrivateProfileSnapshot::GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                      std::span<char> buffer) const
{
    if (buffer.empty())
        return 0;
    const std::string_view value = Value(section, key).value_or(defaultValue);
    const size_t count = std::min(value.size(), buffer.size() - 1);
    std::copy_n(value.begin(), count, buffer.begin());
    buffer[count] = '\0';
    return static_cast<int>(count);
}

int PrivateProfileSnapshot::GetInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const std::optional<std::string_view> value = Value(section, key);
    return value ? DecimalPrefixInt16(*value) : defaultValue;
}

bool PrivateProfileSnapshot::Set(std::string_view section, std::string_view key, std::string_view value)
{
    // A line break would end the entry and start lines of its own.
    for (std::string_view part : {section, key, value})
        if (part.find_first_of("\r\n") != std::string_view::npos)
            return false;
    // New lines end as the file's first line does (CR LF or LF).
    auto keep = [this](std::string line, std::string_view end) {
        added_.push_back(std::make_shared<const std::string>(std::move(line) + std::string(end)));
        return std::string_view(*added_.back());
    };
    const std::string entryText = std::string{key} + "=" + std::string{value};
    if (std::optional<size_t> line = KeyLine(section, key)) {
        // The replaced line keeps its own end.
        lines_[*line] = keep(entryText, EndsInCarriageReturn(lines_[*line]) ? "\r" : "");
        return true;
    }
    const std::string_view entry = keep(entryText, lineEnd_);
    std::optional<size_t> header = SectionLine(section);
    if (!header) {
        if (!lines_.empty() && !Trim(lines_.back()).empty())
            lines_.push_back(keep("", lineEnd_));
        lines_.push_back(keep("[" + std::string{section} + "]", lineEnd_));
        lines_.push_back(entry);
        return true;
    }
    // After the section's last entry, so blank lines before the next section stay.
    size_t insertAt = *header + 1;
    for (size_t i = *header + 1; i < lines_.size() && !SectionName(lines_[i]); ++i)
        if (!Trim(lines_[i]).empty())
            insertAt = i + 1;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
    return true;
}

std::string PrivateProfileSnapshot::Contents() const
{
    std::string contents = byteOrderMark_ ? "\xEF\xBB\xBF" : "";  // as it was read
    // A last line that had no end keeps having none while it stays last,
    // and gets the file's line end when lines come after it.
    for (size_t i = 0; i < lines_.size(); ++i) {
        const bool unended = lastLineUnended_ && lines_[i].data() == unendedLine_;
        contents += lines_[i];
        if (unended && i + 1 == lines_.size()) break;
        if (unended) contents += lineEnd_;
        contents += '\n';
    }
    return contents;
}

std::optional<size_t> PrivateProfileSnapshot::SectionLine(std::string_view section) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::optional<std::string_view> name = SectionName(lines_[i]);
        if (name && SameNameIgnoringCase(*name, section))
            return i;
    }
    return std::nullopt;
}

std::optional<size_t> PrivateProfileSnapshot::KeyLine(std::string_view section, std::string_view key) const
{
    std::optional<size_t> header = SectionLine(section);
    if (!header)
        return std::nullopt;
    for (size_t i = *header + 1; i < lines_.size() && !SectionName(lines_[i]); ++i) {
        std::optional<Entry> entry = EntryOf(lines_[i]);
        if (entry && SameNameIgnoringCase(entry->key, key))
            return i;
    }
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
    return ReplaceFileAtomically(snapshot.path(), snapshot.Contents());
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
    bool accepted = true;
    const std::error_code error = UpdatePrivateProfile(fileName, [&](PrivateProfileSnapshot& settings) {
        accepted = settings.Set(section, key, value);
        return accepted;
    });
    return accepted && !error;
}
