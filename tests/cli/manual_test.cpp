// The manual page and --help describe the same options: the help is printed
// from the option tables the commands parse by, and the manual is written by
// hand, so this holds them together.
#include "tests/cli/run_vantrel.h"
#include "tests/support/outside_programs.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace {

std::set<std::string> LongOptionsIn(const std::string& text)
{
    std::set<std::string> names;
    const std::regex option("--[a-z][a-z-]*");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) names.insert(it->str());
    return names;
}

// The roff source with its escaped dashes as plain ones.
std::string ManualText()
{
    std::string text = ReadWholeFile(VANTREL_SOURCE_DIR "/packaging/vantrel.1");
    for (size_t at; (at = text.find("\\-")) != std::string::npos;) text.replace(at, 2, "-");
    return text;
}

TEST(Manual, NamesTheOptionsOfTheHelp)
{
    const std::string manual = ManualText();
    ASSERT_FALSE(manual.empty());
    const Outcome help = Vantrel("--help");
    ASSERT_EQ(help.status, 0);
    EXPECT_EQ(LongOptionsIn(manual), LongOptionsIn(help.out));
}

// ".BI --size " WxH"" in the manual: the help shows "--size WxH".
TEST(Manual, GivesTheValuesTheHelpGives)
{
    const std::string manual = ManualText();
    const std::string help = Vantrel("--help").out;
    const std::regex withValue("^\\.BI (--[a-z-]+) \" ([^\"]+)\"$", std::regex::ECMAScript | std::regex::multiline);
    int seen = 0;
    for (std::sregex_iterator it(manual.begin(), manual.end(), withValue, std::regex_constants::match_default), end;
         it != end; ++it, ++seen) {
        const std::string row = "  " + (*it)[1].str() + " " + (*it)[2].str() + " ";
        EXPECT_NE(help.find(row), std::string::npos) << "the help has no row \"" << row << "\"";
    }
    EXPECT_GT(seen, 0) << "no option with a value found in the manual";
}

}  // namespace
