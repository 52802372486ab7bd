/*
 * Checks how colour schemes get from the settings file into the global SchemeTable and
 * schemeCount. Each test prepares a file, or none, in a temporary settings folder, calls Load and
 * then inspects the table, the count and sometimes the file itself, since loading can also write
 * the built-in schemes back. Table positions follow the order in which schemes are found, not
 * their key numbers. The last test goes one step further, from the loaded table to the colours of
 * chart series.
 */
#include "document/color_schemes.h"

#include "platform/kernel/private_profile.h"
#include "tests/support/layer_state.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Looks at the file, not the table, and so shows what loading wrote there. A missing key and an
// empty one both give "".
std::string SchemeValue(int k)
{
    std::array<char, 250> buffer;
    GetPrivateProfileString("Color Schemes", "Scheme" + std::to_string(k), "", buffer, "VANTREL.INI");
    return buffer.data();
}

class SchemeLoadingTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }

    // Gives 0 when all colour names read are known, and 1 in the test with a single unknown name.
    int Load() { return LoadColorSchemes(schemeCount, SchemeTable); }

    // As a member it is built before SetUp and destroyed after TearDown, so both resets run while
    // the temporary home exists.
    TemporaryConfigHome home;
};

TEST_F(SchemeLoadingTest, AMissingFileIsSeededWithTheBuiltInSchemes)
{
    EXPECT_EQ(Load(), 0);
    EXPECT_EQ(schemeCount, 10);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(SchemeValue(k), BuiltInSchemes[k]) << k;
    EXPECT_STREQ(SchemeTable[0].name, "1. &Visigoth");
    EXPECT_STREQ(SchemeTable[9].name, "10.&Vellora");
    // COLORREF keeps red in the lowest byte and blue in the third: 0x0000FF is red, 0xFF0000 is
    // blue.
    const COLORREF visigoth[] = {0xC0C0C0, 0xC0C0C0, 0xFFFFFF, 0x0000FF, 0xFF0000, 0x00FFFF, 0x00FF00, 0, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(SchemeTable[0].colors[i], visigoth[i]) << i;
    EXPECT_EQ(SchemeTable[7].colors[0], 0x000060u) << "(96|0|0)";
}

TEST_F(SchemeLoadingTest, MissingKeysLeaveNoGapAndLaterKeysAreIgnored)
{
    std::string settings = "[Color Schemes]\nScheme0=First,Red\nScheme5=Sixth,Blue\n";
    for (int k = 40; k < 45; ++k)
        settings += "Scheme" + std::to_string(k) + "=Late,Green\n";
    home.WriteSettings(settings);
    EXPECT_EQ(Load(), 0);
    // Scheme0 and Scheme5 land in entries 0 and 1; the keys from 40 on add nothing.
    EXPECT_EQ(schemeCount, 2);
    EXPECT_STREQ(SchemeTable[0].name, "First");
    EXPECT_STREQ(SchemeTable[1].name, "Sixth");
    EXPECT_EQ(SchemeTable[1].colors[0], 0xFF0000u);
}

TEST_F(SchemeLoadingTest, AnEmptyFirstSchemeReplacesTheFirstTenKeys)
{
    home.WriteSettings("[Color Schemes]\nScheme0=\nScheme3=Mine,Red\nScheme12=Also mine,Blue\n");
    EXPECT_EQ(Load(), 0);
    // Keys 0 to 9 are overwritten, so "Mine" in Scheme3 is lost. Scheme12 survives and follows the
    // ten built-ins as entry 10, which makes 11.
    EXPECT_EQ(schemeCount, 11);
    EXPECT_STREQ(SchemeTable[3].name, "4. &Monochrome");
    EXPECT_STREQ(SchemeTable[10].name, "Also mine");
}

// A first scheme whose text starts with a NUL byte reads as empty, like any
// empty value: the file is seeded (the fuzzer found a file that was not).
TEST_F(SchemeLoadingTest, AFirstSchemeThatReadsEmptyIsSeeded)
{
    // The length 32 keeps the bytes from the NUL on; without it the string would end right after
    // "Scheme0=".
    home.WriteSettings(std::string("[Color Schemes]\nScheme0=\0hidden\n", 32));
    EXPECT_EQ(Load(), 0);
    EXPECT_EQ(schemeCount, 10);
    EXPECT_EQ(SchemeValue(0), BuiltInSchemes[0]);
}

TEST_F(SchemeLoadingTest, FieldsNamesAndLimits)
{
    // 72 black "(" tokens, Red as the 73rd colour, then names that would be errors.
    std::string manyColors = "M";
    for (int i = 0; i < 72; ++i)
        manyColors += ",(";
    manyColors += ",Red,Nonsense,Nonsense,Nonsense";
    home.WriteSettings("[Color Schemes]\n"
                       "Scheme0=Gaps,Red,,Blue,\n"
                       "Scheme1=,,  Leading blanks,  Green  \n"
                       "Scheme2=A name much longer than twenty-nine characters,White\n"
                       "Scheme3=" + manyColors + "\n"
                       "Scheme4=Gaps,Red\n"
                       "Scheme5=Only a name\n");
    EXPECT_EQ(Load(), 0) << "tokens beyond the 73 colours are not read";
    ASSERT_EQ(schemeCount, 6);
    EXPECT_EQ(SchemeTable[0].colors[0], 0x0000FFu);
    EXPECT_EQ(SchemeTable[0].colors[1], 0xFF0000u) << "the empty field is no colour";
    EXPECT_EQ(SchemeTable[0].colors[2], 0u);
    // Empty fields before the name are skipped too. The name keeps its leading blanks, while those
    // around a colour name are dropped.
    EXPECT_STREQ(SchemeTable[1].name, "  Leading blanks");
    EXPECT_EQ(SchemeTable[1].colors[0], 0x00FF00u);
    // The first 29 characters are kept.
    EXPECT_STREQ(SchemeTable[2].name, "A name much longer than twent");
    EXPECT_EQ(SchemeTable[2].colors[0], 0xFFFFFFu);
    EXPECT_EQ(SchemeTable[3].colors[72], 0x0000FFu);
    EXPECT_STREQ(SchemeTable[4].name, "Gaps") << "same names load as separate schemes";
    for (COLORREF color : SchemeTable[5].colors)
        EXPECT_EQ(color, 0u);
}

TEST_F(SchemeLoadingTest, AnUnknownColourNameIsBlackAndReported)
{
    home.WriteSettings("[Color Schemes]\nScheme0=Odd,Red,Mauve,Blue\nScheme1=Fine,Green\n");
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(schemeCount, 2);
    // An unknown name still takes up its place, so Blue stays at index 2; an empty field would
    // have let it move up to index 1.
    EXPECT_EQ(SchemeTable[0].colors[1], 0u);
    EXPECT_EQ(SchemeTable[0].colors[2], 0xFF0000u) << "the rest of the scheme loads";
    EXPECT_EQ(SchemeTable[1].colors[0], 0x00FF00u);
}

// An unusable folder once loaded no scheme and drew all in black without a
// word; now the built-ins are drawn from memory and the reason is kept.
TEST_F(SchemeLoadingTest, AnUnusableSettingsFolderGivesTheBuiltInSchemesFromMemory)
{
    TemporaryFolder elsewhere;
    std::filesystem::create_directories(home.settingsFolder().parent_path());
    std::filesystem::copy_file(elsewhere.Write("plain", "x"), home.settingsFolder());
    EXPECT_EQ(Load(), 0);
    EXPECT_EQ(schemeCount, 10);
    EXPECT_STREQ(SchemeTable[0].name, "1. &Visigoth");
    // The system's own text for the failure must be part of the kept message.
    EXPECT_NE(settingsFileProblem.find("Not a directory"), std::string::npos) << settingsFileProblem;
    EXPECT_EQ(std::filesystem::file_size(home.settingsFolder()), 1u) << "the plain file is left alone";
}

TEST_F(SchemeLoadingTest, SeriesColoursRepeatEverySixColumns)
{
    // No file exists yet, so this loads the built-ins and entry 1 is the scheme named below.
    Load();
    currentScheme = 1;  // Tarnwell: Yellow, Red, Green, Sky Blue, then black
    EXPECT_EQ(seriesColor(0), 0x00FFFFu);
    EXPECT_EQ(seriesColor(3), 0xFF8000u);
    EXPECT_EQ(seriesColor(4), 0u);
    // Column 6 wraps round to colour 0, as 6 % 6 is 0.
    EXPECT_EQ(seriesColor(6), seriesColor(0));
}

}  // namespace
