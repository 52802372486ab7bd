/*
 * Checks that ParseColorToken turns one field of a scheme into a COLORREF, from a colour name or
 * from the form (red|green|blue). It returns 0 on success and 1 for a name it does not know, and
 * then sets the colour to black. The token is upper-cased and trimmed in its own buffer, so the
 * tests hand it writable copies.
 */
#include "document/color_schemes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ColorTokenCase {
    std::string token;
    COLORREF expected;
    int result;
};

TEST(ColorToken, ReadsNamesAndParenthesisForms)
{
    const ColorTokenCase cases[] = {
        {"(0|128|0)", 0x00008000, 0},
        {" sky blue \r\n", 0x00FF8000, 0},
        {"( 255 | 32 | 32 )", 0x002020FF, 0},
        {"(0|128|0", 0x00008000, 0},     // the closing parenthesis is optional
        {"(-1|256|0)", 0x000000FF, 0},   // each channel keeps its low 8 bits
        {"(255|0)", 0, 0},               // not three numbers: black, but no error
        {"(1|2|3|4)", 0, 0},
        {"(x|y|z)", 0, 0},               // no digits read as 0
        {"lIgHt GrAy", 0x00C0C0C0, 0},
        {"\t75% gray", 0x00C0C0C0, 0},
        {"Fucshia", 0x008000FF, 0},
        {"Light  Gray", 0, 1},
        {"Fuchsia", 0, 1},
        {"Mauve", 0, 1},
        {"", 0, 1},
        {"Red Green", 0, 1},
    };
    for (const ColorTokenCase& c : cases) {
        std::string token = c.token;
        // A value no case expects, so a colour left unset shows up.
        COLORREF color = 0x12345678;
        EXPECT_EQ(ParseColorToken(token, color), c.result) << '"' << c.token << '"';
        EXPECT_EQ(color, c.expected) << '"' << c.token << '"';
    }
}

TEST(ColorToken, UpperCasesAndTrimsTheTokenInPlace)
{
    char token[] = " \tsky blue \r\n";
    COLORREF color;
    ParseColorToken(token, color);
    EXPECT_STREQ(token, "SKY BLUE");
}

TEST(ColorToken, StopsAtTheEndOfAnUnterminatedBuffer)
{
    // The array has no room for a NUL, so only its length can stop the parser.
    char token[3] = {'r', 'e', 'd'};  // no NUL
    COLORREF color;
    EXPECT_EQ(ParseColorToken(token, color), 0);
    EXPECT_EQ(color, 0x000000FFu);

    COLORREF none = 7;
    EXPECT_EQ(ParseColorToken(std::span<char>{}, none), 1) << "an empty buffer names no colour";
    EXPECT_EQ(none, 0u);
}

TEST(ColorNames, EveryNameIsFoundAndDarkGrayComesFirst)
{
    for (const ColorName& entry : ColorNameTable) {
        std::string token = entry.name;
        COLORREF color;
        EXPECT_EQ(ParseColorToken(token, color), 0) << entry.name;
        // If a name stood in the table twice with different colours, one of the two rows would
        // fail here.
        EXPECT_EQ(color, entry.color) << entry.name;
    }
    EXPECT_EQ(ColorNameTable[12].color, ColorNameTable[29].color);
}

}  // namespace
