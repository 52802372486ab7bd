// The bar styles that draw one figure per bar or pile blocks and coins: the
// exact calls of each on the bar (100, 50, 140, 200), the table, and the
// dispatcher.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "bars/bar_chart.h"
#include "render/draw_context.h"
#include "render/poll_for_abort.h"
#include "tests/bars/bar_test_support.h"

namespace {

// Records the drawing calls of a bar style as text with RecordStyle and compares that text, call
// by call and in order, with what the style must produce. Styles that draw one figure are held to
// literal strings. Stacks are held to text that Elements assembles by recording a simpler style on
// each expected rectangle, so a stack test leans on the literal case of its element style. The
// tests of random offsets seed the generator, record, then seed it again and replay the same
// values. The last tests check the names by number, the fallback for numbers outside the table,
// and the predicate for plain rectangles.
class BarStyle : public testing::Test {
protected:
    // NegativeRandomOffsetBlocks seeds nothing and expects the first random value to be 41, so it
    // depends on this reset, whichever tests ran before it.
    void SetUp() override { ResetForBarTest(); }
    // The hook is installed through a free function and would outlive the test that set it.
    // Clearing it here covers every test of the fixture, also one that has failed.
    void TearDown() override { SetKeyPressWaiting(nullptr); }
};

// The name becomes the last part of the test's name, so it must be unique within the suite and
// made of letters, digits and underscores, as GoogleTest requires.
struct StyleCase {
    const char* name;
    // The zero line is `bottom`. A `top` above it has the smaller y; a negative value is given as
    // a `top` greater than `bottom`, such as 250 against 200.
    int16_t style, left, top, right, bottom;
    // One call per line, each with its newline. The whole string is compared, so an additional,
    // missing or reordered call fails the case.
    const char* calls;
};

class FigureStyles : public BarStyle, public testing::WithParamInterface<StyleCase> {};

TEST_P(FigureStyles, DrawTheirExactCalls)
{
    const StyleCase& c = GetParam();
    EXPECT_EQ(RecordStyle(c.style, c.left, c.top, c.right, c.bottom), c.calls);
}

// RECTANGLE and LINETO go one past the bar, 141 and 201 for 140 and 200, because GDI leaves out a
// rectangle's right and bottom edges and a line's end point. Polygons use the plain coordinates
// and repeat their first point to close. In the short arrow the head, 20 high, would start at y =
// 210 from a tip at 190; its base is held at the zero line, 200, and the shaft shrinks to nothing.
INSTANTIATE_TEST_SUITE_P(
    Styles, FigureStyles,
    testing::Values(
        StyleCase{"SimpleBars", 0, 100, 50, 140, 200, "RECTANGLE 100 50 141 201\n"},
        StyleCase{"SimpleBarsNegative", 0, 100, 250, 140, 200, "RECTANGLE 100 250 141 201\n"},
        StyleCase{"ThreeDimensionalBars", 1, 100, 50, 140, 200,
                  "select brush\n"
                  "RECTANGLE 100 50 131 201\n"
                  "select darkBrush\n"
                  "POLYGON 100,50 110,40 140,40 130,50 100,50\n"
                  "POLYGON 130,50 140,40 140,190 130,200 130,50\n"},
        StyleCase{"Tubes", 2, 100, 50, 140, 200,
                  "ELLIPSE 100 195 140 206\n"
                  "select NULL_PEN\n"
                  "RECTANGLE 100 50 141 201\n"
                  "select pen\n"
                  "MOVETO 100 50\nLINETO 100 201\n"
                  "MOVETO 140 50\nLINETO 140 201\n"
                  "ELLIPSE 100 45 141 56\n"},
        StyleCase{"Ladders", 3, 100, 50, 140, 200,
                  "select NULL_PEN\n"
                  "RECTANGLE 100 50 111 201\n"
                  "RECTANGLE 130 50 141 201\n"
                  "RECTANGLE 100 160 141 171\n"
                  "RECTANGLE 100 120 141 131\n"
                  "RECTANGLE 100 80 141 91\n"
                  "select pen\n"
                  "MOVETO 100 50\nLINETO 100 201\n"
                  "MOVETO 140 50\nLINETO 140 201\n"
                  "MOVETO 100 200\nLINETO 111 200\n"
                  "MOVETO 130 200\nLINETO 141 200\n"
                  "MOVETO 100 50\nLINETO 111 50\n"
                  "MOVETO 130 50\nLINETO 141 50\n"
                  "MOVETO 110 200\nLINETO 110 170\nLINETO 130 170\nLINETO 130 201\n"
                  "MOVETO 110 160\nLINETO 130 160\n"
                  "MOVETO 110 160\nLINETO 110 130\nLINETO 130 130\nLINETO 130 161\n"
                  "MOVETO 110 120\nLINETO 130 120\n"
                  "MOVETO 110 120\nLINETO 110 90\nLINETO 130 90\nLINETO 130 121\n"
                  "MOVETO 110 80\nLINETO 130 80\n"
                  // The inner rail edges above the last rung, from where the loop stopped (y = 40).
                  "MOVETO 110 50\nLINETO 110 81\n"
                  "MOVETO 130 50\nLINETO 130 81\n"},
        StyleCase{"Triangles", 7, 100, 50, 140, 200, "POLYGON 100,200 140,200 120,50 100,200\n"},
        StyleCase{"Pyramids", 12, 100, 50, 140, 200,
                  "select brush\n"
                  "POLYGON 100,190 120,200 120,50 100,190\n"
                  "select darkBrush\n"
                  "POLYGON 120,200 120,50 140,190 120,200\n"},
        StyleCase{"UpwardArrows", 17, 100, 50, 140, 200,
                  "POLYGON 100,70 120,50 140,70 130,70 130,200 110,200 110,70 100,70\n"},
        StyleCase{"UpwardArrowsShorterThanTheHead", 17, 100, 190, 140, 200,
                  "POLYGON 100,200 120,190 140,200 130,200 130,200 110,200 110,200 100,200\n"},
        StyleCase{"Hexagons", 21, 100, 50, 160, 200,
                  "POLYGON 120,200 100,193 100,43 120,35 120,200\n"
                  "RECTANGLE 120 35 141 201\n"
                  "select darkBrush\n"
                  "POLYGON 140,200 140,35 160,43 160,193 140,200\n"
                  "select brush\n"
                  "POLYGON 100,43 120,50 140,50 160,43 140,35 120,35 100,43\n"},
        // A negative value: the side faces stop at the zero line, the top face's end points do not.
        StyleCase{"HexagonsOfANegativeValue", 21, 100, 210, 160, 200,
                  "POLYGON 120,200 100,193 100,200 120,195 120,200\n"
                  "RECTANGLE 120 195 141 201\n"
                  "select darkBrush\n"
                  "POLYGON 140,200 140,195 160,200 160,193 140,200\n"
                  "select brush\n"
                  "POLYGON 100,203 120,210 140,210 160,200 140,195 120,195 100,203\n"}),
    [](const testing::TestParamInfo<StyleCase>& tested) { return std::string(tested.param.name); });

struct Element {
    int16_t left, top, right, bottom;
};

// What a stack must draw: the calls of its element style on each element.
std::string Elements(int16_t elementStyle, const std::vector<Element>& elements)
{
    // Joined in list order, so the caller must list the elements in the order the stack draws
    // them, from the zero line up.
    std::string calls;
    for (const Element& e : elements)
        calls += RecordStyle(elementStyle, e.left, e.top, e.right, e.bottom);
    return calls;
}

// Numbers in the style table: a block is a Three Dimensional Bar and a coin is a Tube, drawn on a
// small rectangle.
constexpr int16_t kBlock = 1;
constexpr int16_t kTube = 2;

struct StackCase {
    const char* name;
    int16_t style, top;
    int16_t elementStyle;
    std::vector<Element> elements;
};

class Stacks : public BarStyle, public testing::WithParamInterface<StackCase> {};

TEST_P(Stacks, PileTheirElementsFromTheZeroLineUp)
{
    const StackCase& c = GetParam();
    // Recorded before the stack itself. The element styles must therefore use no random value, or
    // the negative random case would no longer get 41 as its first.
    const std::string expected = Elements(c.elementStyle, c.elements);
    EXPECT_EQ(RecordStyle(c.style, 100, c.top, 140, 200), expected);
}

// Coins 10 high from 200 up, the last from 50 to 60; `left(k)` and
// `right(k)` place the k-th.
template <class Left, class Right>
std::vector<Element> Coins(Left left, Right right)
{
    std::vector<Element> coins;
    // Coin 0 spans 190 to 200 and coin 14 spans 50 to 60, which makes 15 coins for a bar 150 high.
    // The casts are needed because the arithmetic yields int, which braces refuse to narrow to
    // int16_t; the lambdas passed in name their return type for the same reason.
    for (int16_t k = 0; k < 15; ++k)
        coins.push_back({left(k), static_cast<int16_t>(190 - 10 * k), right(k), static_cast<int16_t>(200 - 10 * k)});
    return coins;
}

// Full blocks are 30 high, so 150 gives five. With the top at 85 the height is 115: three full
// blocks reach y = 110 and the last takes the remaining 25. Offset elements are 35 wide and
// alternate between 100 and 105, so they stay between 100 and 140. Random ones are 30 wide, and
// the largest offset, 6, still ends at 136.
INSTANTIATE_TEST_SUITE_P(
    Styles, Stacks,
    testing::Values(
        StackCase{"StackedBlocks", 18, 50, kBlock,
                  {{100, 170, 140, 200}, {100, 140, 140, 170}, {100, 110, 140, 140}, {100, 80, 140, 110},
                   {100, 50, 140, 80}}},
        StackCase{"StackedOffsetBlocks", 19, 50, kBlock,
                  {{100, 170, 135, 200}, {105, 140, 140, 170}, {100, 110, 135, 140}, {105, 80, 140, 110},
                   {100, 50, 135, 80}}},
        StackCase{"StackedCoins", 14, 50, kTube,
                  Coins([](int16_t) -> int16_t { return 100; }, [](int16_t) -> int16_t { return 140; })},
        StackCase{"StackedOffsetCoins", 15, 50, kTube,
                  Coins([](int16_t k) -> int16_t { return k % 2 ? 105 : 100; },
                        [](int16_t k) -> int16_t { return k % 2 ? 140 : 135; })},
        // A last element shorter than the others.
        StackCase{"StackedBlocksRemainder", 18, 85, kBlock,
                  {{100, 170, 140, 200}, {100, 140, 140, 170}, {100, 110, 140, 140}, {100, 85, 140, 110}}},
        // A negative bar: one element from the value to the zero line.
        StackCase{"NegativeStackedBlocks", 18, 250, kBlock, {{100, 250, 140, 200}}},
        StackCase{"NegativeStackedCoins", 14, 250, kTube, {{100, 250, 140, 200}}},
        // From the start-up state the first random value is 41: offset 41 mod 7 = 6.
        StackCase{"NegativeRandomOffsetBlocks", 20, 250, kBlock, {{106, 250, 136, 200}}}),
    [](const testing::TestParamInfo<StackCase>& tested) { return std::string(tested.param.name); });

TEST_F(BarStyle, RandomOffsetBlocksShiftEachBlockByItsOwnRandomAmount)
{
    // Fixes the sequence, so that the offsets written out below hold.
    SeedRandom(100);
    const std::string calls = RecordStyle(20, 100, 50, 140, 200);
    // Offsets 365, 1216, 5415, 16704, 24504 mod 7: 1, 5, 4, 2, 4.
    const std::string firstFive =
        Elements(kBlock, {{101, 182, 131, 200}, {105, 164, 135, 182}, {104, 146, 134, 164}, {102, 128, 132, 146},
                          {104, 110, 134, 128}});
    // Checks against numbers worked out by hand, independent of NextRandom; the replay below then
    // covers all nine blocks.
    EXPECT_TRUE(calls.starts_with(firstFive)) << calls;
    // Nine blocks, one random value each; the last from 50 to 56.
    SeedRandom(100);
    std::vector<Element> all;
    for (int16_t k = 0; k < 9; ++k) {
        // Drawn once per block and used for both edges, in the order the stack draws its blocks. A
        // second draw would change the width and shift every later offset.
        const auto off = static_cast<int16_t>(NextRandom() % 7);
        // Blocks are 18 high: the ninth, k = 8, has its bottom at 200 - 144 = 56, and a full block
        // would pass the top at 50.
        const auto bottom = static_cast<int16_t>(200 - 18 * k);
        all.push_back({static_cast<int16_t>(100 + off), static_cast<int16_t>(k < 8 ? bottom - 18 : 50),
                       static_cast<int16_t>(130 + off), bottom});
    }
    EXPECT_EQ(calls, Elements(kBlock, all));
}

TEST_F(BarStyle, RandomOffsetCoinsUseAQuarterOfTheNarrowedWidth)
{
    SeedRandom(100);
    const std::string calls = RecordStyle(16, 100, 50, 140, 200);
    // The offsets are again 1 and 5, from the same seed. The narrowed width is 30, and 30 / 4
    // gives coins 7 high, so the first spans 193 to 200.
    EXPECT_TRUE(calls.starts_with(Elements(kTube, {{101, 193, 131, 200}, {105, 186, 135, 193}}))) << calls;
    SeedRandom(100);
    // Skips the values the coins should use up: 21 coins of 7 cover 147 of the 150, and a 22nd
    // takes the last 3. The value kept next is the 23rd, which must also be the first one left
    // after the recording.
    for (int k = 0; k < 22; ++k)
        NextRandom();
    const int16_t next = NextRandom();
    SeedRandom(100);
    RecordStyle(16, 100, 50, 140, 200);
    EXPECT_EQ(NextRandom(), next) << "22 coins, one random value each";
}

// At namespace scope because the hook is a lambda without captures and can't hold a counter of its
// own.
int keyAfterPolls = 0;

TEST_F(BarStyle, AStackStopsAfterTheElementThatSawAKeyPress)
{
    // Switched on for this recording alone; TearDown clears the hook but not this flag.
    DrawContext.pollKeyboard = 1;
    keyAfterPolls = 2;
    // The counter goes 2, 1, 0, -1, so the third poll is the first to report a key. Three of the
    // five blocks are expected, which means one poll per block, made after the block is drawn.
    SetKeyPressWaiting([] { return --keyAfterPolls < 0; });
    const std::string calls = RecordStyle(18, 100, 50, 140, 200);
    // Switched off before Elements records the expected blocks, as the hook is still installed and
    // would go on reporting a key.
    DrawContext.pollKeyboard = 0;
    EXPECT_EQ(calls, Elements(kBlock, {{100, 170, 140, 200}, {100, 140, 140, 170}, {100, 110, 140, 140}}));
}

// A suite of its own without the fixture, since looking up names draws nothing and GoogleTest
// doesn't allow TEST and TEST_F in one suite.
TEST(BarStyleTable, ListsTheNamesInOrderAndEndsWithNoName)
{
    // The position is the style number used throughout these tests, for example 18 for Stacked
    // Blocks. Too many names won't compile; too few leave null entries, which fail the comparison.
    const std::array<const char*, kBarStyleCount> names{
        "Simple Bars",           "Three Dimensional Bars", "Tubes",
        "Ladders",               "Stacked Circles",        "Overlapping Circles",
        "Stacked Spheres",       "Triangles",              "Stacked Triangles",
        "Rotating Triangles",    "Overlapping Triangles",  "Stacked Diamonds",
        "Pyramids",              "Three Dimensional Diamonds", "Stacked Coins",
        "Stacked Offset Coins",  "Random Offset Coins",    "Upward Arrows",
        "Stacked Blocks",        "Stacked Offset Blocks",  "Random Offset Blocks",
        "Hexagons"};
    for (int16_t n = 0; n < kBarStyleCount; ++n)
        EXPECT_STREQ(BarStyleName(n), names[static_cast<size_t>(n)]);
    // A null name marks the end, so a loop can count up from 0 until no name comes back.
    EXPECT_EQ(BarStyleName(kBarStyleCount), nullptr);
    EXPECT_EQ(BarStyleName(-1), nullptr);
}

TEST_F(BarStyle, AStyleOutsideTheTableDrawsAsSimpleBars)
{
    // 22 is the first number past the table and is written out, so it has to move when a style is
    // added. The others are the nearest number below and both ends of the 16-bit range.
    for (int16_t style : {int16_t{22}, int16_t{-1}, int16_t{32767}, int16_t{-32768}})
        EXPECT_EQ(RecordStyle(style, 100, 50, 140, 200), "RECTANGLE 100 50 141 201\n") << style;
}

// The fast path paints exactly the bars DrawsAsSimpleBar names as one
// Rectangle: the predicate must say so for just the styles and widths whose
// calls are that Rectangle, the bar renderer's width rule included.
TEST_F(BarStyle, TheSimpleBarsOfTheFastPathAreThoseTheTableDrawsAsOneRectangle)
{
    // Runs from -1 up to and including the count, so that a number outside the table on either
    // side is tried as well.
    for (int16_t style = -1; style <= kBarStyleCount; ++style) {
        for (int16_t width : {int16_t{1}, int16_t{4}, int16_t{5}, int16_t{40}}) {
            // Width here means right minus left: 5 gives right = 105 and the expected text
            // "RECTANGLE 100 50 106 201".
            const int16_t right = static_cast<int16_t>(100 + width);
            const std::string calls = RecordStyle(BarStyleForWidth(style, width), 100, 50, right, 200);
            const std::string rectangle = "RECTANGLE 100 50 " + std::to_string(right + 1) + " 201\n";
            // Comparing the two truth values checks both directions: a bar wrongly called simple
            // fails, and so does a simple one the predicate misses.
            EXPECT_EQ(DrawsAsSimpleBar(style, width), calls == rectangle) << "style " << style << ", width " << width;
        }
    }
}

}  // namespace
