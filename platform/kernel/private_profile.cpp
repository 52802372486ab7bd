#include "platform/kernel/private_profile.h"

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/decimal.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <string>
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

// A settings file as its lines, with the lookups that reading and writing share.
class ProfileText {
public:
    // The file's lines; a missing file is empty. Nothing when the file is
    // there but cannot be read, so that a write never replaces what it did
    // not see.
    static std::optional<ProfileText> Load(const fs::path& path)
    {
        ProfileText text;
        std::ifstream in(path, std::ios::binary);
        if (!in.is_open()) {
            std::error_code error;
            if (fs::exists(path, error) || error)
                return std::nullopt;
            return text;
        }
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            text.lines_.push_back(std::move(line));
        }
        if (in.bad())
            return std::nullopt;
        return text;
    }

    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const
    {
        std::optional<size_t> line = KeyLine(section, key);
        if (!line)
            return std::nullopt;
        return EntryOf(lines_[*line])->value;
    }

    void Set(std::string_view section, std::string_view key, std::string_view value)
    {
        std::string entry = std::string{key} + "=" + std::string{value};
        if (std::optional<size_t> line = KeyLine(section, key)) {
            lines_[*line] = std::move(entry);
            return;
        }
        std::optional<size_t> header = SectionLine(section);
        if (!header) {
            if (!lines_.empty() && !Trim(lines_.back()).empty())
                lines_.emplace_back();
            lines_.push_back("[" + std::string{section} + "]");
            lines_.push_back(std::move(entry));
            return;
        }
        // After the section's last entry, so blank lines before the next section stay.
        size_t insertAt = *header + 1;
        for (size_t i = *header + 1; i < lines_.size() && !SectionName(lines_[i]); ++i)
            if (!Trim(lines_[i]).empty())
                insertAt = i + 1;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(entry));
    }

    std::string Contents() const
    {
        std::string contents;
        for (const std::string& line : lines_)
            contents += line + "\n";
        return contents;
    }

private:
    std::optional<size_t> SectionLine(std::string_view section) const
    {
        for (size_t i = 0; i < lines_.size(); ++i) {
            std::optional<std::string_view> name = SectionName(lines_[i]);
            if (name && SameNameIgnoringCase(*name, section))
                return i;
        }
        return std::nullopt;
    }

    std::optional<size_t> KeyLine(std::string_view section, std::string_view key) const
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

    std::vector<std::string> lines_;
};

}  // namespace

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
    if (buffer.empty())
        return 0;
    std::optional<ProfileText> text = ProfileText::Load(PrivateProfilePath(fileName));
    std::string_view value = defaultValue;
    if (text)
        value = text->Value(section, key).value_or(defaultValue);
    size_t count = std::min(value.size(), buffer.size() - 1);
    std::copy_n(value.begin(), count, buffer.begin());
    buffer[count] = '\0';
    return static_cast<int>(count);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         std::string_view fileName)
{
    std::optional<ProfileText> text = ProfileText::Load(PrivateProfilePath(fileName));
    std::optional<std::string_view> value = text ? text->Value(section, key) : std::nullopt;
    return value ? DecimalPrefixInt16(*value) : defaultValue;
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName)
{
    // A line break would end the entry and start lines of its own.
    for (std::string_view part : {section, key, value})
        if (part.find_first_of("\r\n") != std::string_view::npos)
            return false;
    fs::path path = PrivateProfilePath(fileName);
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error)
        return false;
    std::optional<ProfileText> text = ProfileText::Load(path);
    if (!text)
        return false;
    text->Set(section, key, value);
    return ReplaceFileAtomically(path, text->Contents());
}
