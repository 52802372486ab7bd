// Feeds arbitrary bytes to the colour token parser and, as a settings file,
// to the scheme loader, and checks that nothing is written beyond a field
// and that every colour is a plain 0x00BBGGRR value.

#include "document/color_schemes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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

void FuzzSettingsFile(const uint8_t* data, size_t size)
{
    std::ofstream(settingsPath, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                          static_cast<std::streamsize>(size));
    SchemeTable = {};
    int result = LoadColorSchemes(schemeCount, SchemeTable);
    Require(result == 0 || result == 1);
    Require(schemeCount >= 0 && schemeCount <= kMaxSchemes);
    for (const ColorScheme& scheme : SchemeTable) {
        Require(std::memchr(scheme.name, '\0', sizeof scheme.name) != nullptr);
        for (COLORREF color : scheme.colors)
            Require((color & 0xFF000000u) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char folder[] = "/tmp/vantrel-scheme-fuzz-XXXXXX";
    Require(::mkdtemp(folder) != nullptr);
    ::setenv("XDG_CONFIG_HOME", folder, 1);
    std::string settingsFolder = std::string(folder) + "/vantrel";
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
