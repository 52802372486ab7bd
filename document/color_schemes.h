#pragma once
// Colour schemes: a name and 73 colours (window background, plot background,
// grid and axes, then the series colours), up to 40 of them, read from the
// "Color Schemes" section of the settings file at start-up. When that section
// holds no first scheme, the ten built-in schemes are written there first.
// The table itself is document state (document/document.h).

#include "document/document.h"
#include "platform/gdi/colorref.h"
#include "platform/kernel/private_profile.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

constexpr int kSchemeStringSize = 250;  // what one settings value is read into
constexpr int kBuiltInSchemeCount = 10;
constexpr int kColorNameCount = 36;

inline constexpr char kSettingsFileName[] = "VANTREL.INI";
inline constexpr char kSchemeSection[] = "Color Schemes";

struct ColorName {
    char name[16];
    COLORREF color;
};

extern const std::array<ColorName, kColorNameCount> ColorNameTable;
extern const char BuiltInSchemes[kBuiltInSchemeCount][128];

// The colour of data column c in the current scheme.
COLORREF seriesColor(int column);

// Reads one colour token, a colour name or "(r|g|b)", into color. The token
// is the text up to the first NUL (or the end of the span); it is upper-cased
// and trimmed in place. Returns 1 for a name that ColorNameTable does not
// hold, else 0; color is 0 whenever the token yields no colour.
int ParseColorToken(std::span<char> token, COLORREF& color);

// Fills table from the settings file, seeding the built-in schemes when it
// holds no "Scheme0": all ten in one atomic write under the file's lock, so
// the file always holds none or all of them. The file is read once (twice
// when it is seeded). Returns 1 when any colour name was not recognised.
//
// A settings file that cannot be read, or cannot be seeded, leaves the
// reason in settingsFileProblem: the schemes then come from the built-ins
// in memory (with any the file gave), and the file is not written in this run.
int LoadColorSchemes(int16_t& count, std::span<ColorScheme, kMaxSchemes> table);
// The same from a reading of the settings file the caller made, which
// seeding brings up to date: start-up reads its other settings from it too.
int LoadColorSchemes(int16_t& count, std::span<ColorScheme, kMaxSchemes> table, PrivateProfileSnapshot& settings);
