#include "platform/kernel/profile.h"

#include "platform/kernel/cups_default_destination.h"
#include "platform/kernel/private_profile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool IsPrinterEntry(std::string_view section, std::string_view key)
{
    return SameNameIgnoringCase(section, "windows") && SameNameIgnoringCase(key, "device");
}

// No line of a settings file holds a line break, so this default tells a
// missing key from any value the file can hold.
constexpr std::string_view kMissing = "\n";

int CopyCut(std::string_view text, std::span<char> buffer)
{
    if (buffer.empty())
        return 0;
    size_t length = std::min(text.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

}  // namespace

int GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                     std::span<char> buffer)
{
    if (!IsPrinterEntry(section, key))
        return GetPrivateProfileString(section, key, defaultValue, buffer, kPlatformProfileName);

    // The whole entry first, so that a long one is cut like any other value.
    std::array<char, 1024> entry{};
    GetPrivateProfileString(section, key, kMissing, entry, kPlatformProfileName);
    if (std::string_view(entry.data()) != kMissing)
        return CopyCut(entry.data(), buffer);
    std::string queue = CupsDefaultDestination();
    if (queue.empty())
        return CopyCut(defaultValue, buffer);
    return CopyCut(queue + ",CUPS," + queue, buffer);
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value)
{
    return WritePrivateProfileString(section, key, value, kPlatformProfileName);
}
