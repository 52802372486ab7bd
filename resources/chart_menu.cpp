// The main window's menu. "\b" (character 8) right-aligns the rest of an
// item's text; "&" marks the mnemonic. The Scope popup receives the column
// items behind its separator when a file loads, and the Color Scheme popup's
// placeholder is replaced by the scheme items when the main window is made.

#include "resources/menus.h"

#include "platform/user/user_types.h"

namespace {

constexpr MenuItemTemplate kSeparator{MF_SEPARATOR, 0, ""};

// The data file, then the ways a chart leaves the program (the copy, a
// picture file, printing), then the program's own settings.
constexpr std::array<MenuItemTemplate, 11> kFile{{
    {MF_STRING, 101, "&Open Data...\b"},
    {MF_STRING, 232, "&Follow File"},
    {MF_STRING, 220, "&Copy to Clipboard "},
    {MF_STRING, 230, "Save Picture &As..."},
    kSeparator,
    {MF_STRING, 180, "&Print...\bCtrl+Shift+P"},
    {MF_STRING, 280, "P&rinter Setup..."},
    kSeparator,
    {MF_STRING, 290, "S&ystem Options"},
    kSeparator,
    {MF_STRING, 110, "E&xit\b^Q"},
}};

constexpr std::array<MenuItemTemplate, 2> kScope{{
    {MF_STRING, 2000, "All columns \b^A"},
    kSeparator,
}};

constexpr std::array<MenuItemTemplate, 5> kChartType{{
    {MF_STRING, 140, "&Bar Chart \b^B"},
    {MF_STRING, 130, "&Line Chart \b^L"},
    {MF_STRING, 120, "&Point Chart \b^P"},
    kSeparator,
    {MF_STRING, 200, "Chart &Options...  \b^O"},
}};

constexpr std::array<MenuItemTemplate, 2> kGrid{{
    {MF_STRING, 260, "Show Grid  \b"},
    {MF_STRING, 250, "Grid Options... \b^G"},
}};

constexpr std::array<MenuItemTemplate, 1> kColorScheme{{kSeparator}};

constexpr std::array<MenuItemTemplate, 4> kHelp{{
    {MF_STRING, 270, "&Help  \bF1"},
    kSeparator,
    {MF_STRING, 272, "H&ow To Use Help"},
    {MF_STRING, 150, "&About Vantrel"},
}};

constexpr std::array<MenuItemTemplate, 6> kChartMenu{{
    {MF_POPUP, 0, "&File", kFile},
    {MF_POPUP, 0, "&Scope", kScope},
    {MF_POPUP, 0, "&Chart Type", kChartType},
    {MF_POPUP, 0, "&Grid", kGrid},
    {MF_POPUP, 0, "Color &Scheme", kColorScheme},
    {MF_POPUP, 0, "Help", kHelp},
}};

}  // namespace

const std::array<MenuTemplate, 1> ProgramMenus{{{kChartMenuName, kChartMenu}}};
