// Feeds arbitrary bytes to the colour token parser and, as a settings file
// read the way the program reads it (byte-order marks, CR LF, sections twice,
// huge lines), to the scheme loader and the settings writer. Checks that
// nothing is written beyond a field, that every colour is a plain 0x00BBGGRR
// value, that a file the loader could read ends up seeded, and that a write
// of one key changes no other key's value.

#include "document/color_schemes.h"
#include "platform/kernel/private_profile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::string settingsPath;

void FuzzColorToken(const uint8_t* data, size_t size)
{
    std::vector<char> token(data, data + size);  // not NUL-terminated on purpose
    COLORREF color = 0xFFFFFFFF;
    int result = ParseColorToken(token, color);
    Require(result == 0 || result == 1);
    Require((color & 0xFF000000u) == 0);
    Require(result == 0 || color == 0);
}

std::vector<std::optional<std::string>> SchemeValues(const PrivateProfileSnapshot& settings)
{
    std::vector<std::optional<std::string>> values;
    for (int k = 0; k < kMaxSchemes; ++k) {
        const std::optional<std::string_view> value = settings.Value(kSchemeSection, "Scheme" + std::to_string(k));
        values.push_back(value ? std::optional<std::string>(*value) : std::nullopt);
    }
    return values;
}

void FuzzSettingsFile(const uint8_t* data, size_t size)
{
    std::ofstream(settingsPath, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                          static_cast<std::streamsize>(size));
    SchemeTable = {};
    int result = LoadColorSchemes(schemeCount, SchemeTable);
    Require(result == 0 || result == 1);
    Require(schemeCount >= 0 && schemeCount <= kMaxSchemes);
    // Seeded in the file, or from memory with the reason kept.
    Require(schemeCount >= 1);
    for (const ColorScheme& scheme : SchemeTable) {
        Require(std::memchr(scheme.name, '\0', sizeof scheme.name) != nullptr);
        for (COLORREF color : scheme.colors)
            Require((color & 0xFF000000u) == 0);
    }

    const PrivateProfileSnapshot before = PrivateProfileSnapshot::Read(kSettingsFileName);
    Require(before.error() ? !settingsFileProblem.empty() : settingsFileProblem.empty());
    const bool written = WritePrivateProfileString("Options", "ClipboardCopyBitmap", "0", kSettingsFileName);
    Require(written == !before.error());
    const PrivateProfileSnapshot after = PrivateProfileSnapshot::Read(kSettingsFileName);
    if (written)
        Require(after.GetInt("Options", "ClipboardCopyBitmap", 7) == 0);
    Require(SchemeValues(before) == SchemeValues(after));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every write is flushed to disk: in memory, where there is such a folder,
    // that costs nothing and the fuzzer runs many times as often.
    char folder[] = "/dev/shm/vantrel-scheme-fuzz-XXXXXX";
    char fallback[] = "/tmp/vantrel-scheme-fuzz-XXXXXX";
    char* made = ::mkdtemp(folder);
    if (!made)
        made = ::mkdtemp(fallback);
    Require(made != nullptr);
    ::setenv("XDG_CONFIG_HOME", made, 1);
    std::string settingsFolder = std::string(made) + "/vantrel";
    std::filesystem::create_directories(settingsFolder);
    settingsPath = settingsFolder + "/VANTREL.INI";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the entry point; the rest is its input.
    if (data[0] & 1)
        FuzzColorToken(data + 1, size - 1);
    else
        FuzzSettingsFile(data + 1, size - 1);
    return 0;
}
