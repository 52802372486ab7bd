/*
 * Checks the arithmetic of the print layout without a printer: page size, scale and an optional
 * offset go in, and the expected rectangles are worked out by hand. The remaining tests cover the
 * progress figure shown during banding and the limits put on a typed scale. They share no state,
 * so they can run in any order.
 */
#include "print/print_page_layout.h"
#include "print/print_scale.h"

#include <gtest/gtest.h>

namespace {

// The 2400 x 3300 printer at 95 percent, centred.
TEST(PrintPageLayout, CentredAtNinetyFivePercent)
{
    const PrintPageLayout page = LayOutPrintPage(2400, 3300, 95, std::nullopt);
    // 95 percent of 2400 x 3300 is 2280 x 3135. Half of what is left over, 60 and 82.5 cut to 82,
    // is the top left corner.
    EXPECT_EQ(page.frame, (RECT{60, 82, 2340, 3217}));
    // The plot is inset by a tenth of the frame, rounded down: 228 across and 313 down, so 60 +
    // 228 = 288 and 3217 - 313 = 2904.
    EXPECT_EQ(page.plot, (RECT{288, 395, 2112, 2904}));
    EXPECT_EQ(page.plot.right - page.plot.left, 1824);
    EXPECT_EQ(page.plot.bottom - page.plot.top, 2509);
}

TEST(PrintPageLayout, FullScaleCoversThePrintableArea)
{
    const PrintPageLayout page = LayOutPrintPage(2400, 3300, 100, std::nullopt);
    EXPECT_EQ(page.frame, (RECT{0, 0, 2400, 3300}));
    EXPECT_EQ(page.plot, (RECT{240, 330, 2160, 2970}));
}

TEST(PrintPageLayout, NotCentredStartsAtThePrintingOffset)
{
    const PrintPageLayout page = LayOutPrintPage(2400, 3300, 95, POINT{50, 40});
    // A given offset replaces the centring margins, while the size stays 2280 x 3135: 50 + 2280 =
    // 2330.
    EXPECT_EQ(page.frame, (RECT{50, 40, 2330, 3175}));
    EXPECT_EQ(page.plot, (RECT{278, 353, 2102, 2862}));
}

TEST(PrintPageLayout, ProductsOverSixteenBitsAreComputedInThirtyTwo)
{
    // 100 x 32000 overflows 16 bits; the 32-bit product gives the page back.
    const PrintPageLayout page = LayOutPrintPage(32000, 400, 100, std::nullopt);
    EXPECT_EQ(page.frame, (RECT{0, 0, 32000, 400}));
}

TEST(BandProgress, RisesAsTheBandsMoveLeft)
{
    EXPECT_EQ(BandProgressPercent(2400, 2400), 0);
    // The share still to print is rounded down before it is subtracted: 1000 * 100 / 2400 is 41,
    // and 100 - 41 gives 59. Rounding the finished share instead would give 58.
    EXPECT_EQ(BandProgressPercent(1000, 2400), 59);
    EXPECT_EQ(BandProgressPercent(0, 2400), 100);
    EXPECT_EQ(BandProgressPercent(0, 0), 100) << "a page without width never divides by zero";
}

TEST(StoredPrintScale, KeptWithinFiveAndHundred)
{
    const struct {
        const char* typed;
        int16_t stored;
    } cases[] = {
        {"2", 5}, {"250", 100}, {"65536", 5}, {"", 5}, {"abc", 5}, {"-40", 5},
        {"  \t77", 77}, {"95%", 95}, {"65636", 100},  // low 16 bits: 100
    };
    // Text without a leading number counts as 0 and is raised to 5. 65536 also ends at 5, because
    // its low 16 bits are 0.
    for (const auto& c : cases)
        EXPECT_EQ(StoredPrintScale(c.typed), c.stored) << '"' << c.typed << '"';
}

}  // namespace
