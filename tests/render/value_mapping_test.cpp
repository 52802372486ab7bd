// Where a value lies on the plot: the one mapping the zero line, the points,
// the lines and the bars share. A float becomes a coordinate by truncation
// toward zero; what lies beyond the 16-bit range, or is no number at all,
// still gives a defined coordinate.

#include "render/value_mapping.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct MappingCase {
    const char* name;
    int16_t bottom, height;
    float minValue, valueRange, value;
    int16_t y;
};

class ValueToYCase : public testing::TestWithParam<MappingCase> {};

TEST_P(ValueToYCase, TruncatesTowardZeroAndStaysDefined)
{
    const MappingCase& c = GetParam();
    PlotLayout plot;
    plot.bottom = c.bottom;
    plot.height = c.height;
    plot.top = static_cast<int16_t>(c.bottom - c.height);
    plot.minValue = c.minValue;
    plot.valueRange = c.valueRange;
    EXPECT_EQ(ValueToY(plot, c.value), c.y);
}

constexpr float kHuge = 1e30f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueToYCase,
    testing::Values(
        // A plot of bottom 400 and height 300 over -10 to 30.
        MappingCase{"ZeroLine", 400, 300, -10, 40, 0, 325},
        MappingCase{"PositiveValue", 400, 300, -10, 40, 12.5f, 231},
        MappingCase{"NegativeValueTruncatedUpward", 400, 300, -10, 40, -3.3f, 349},  // 349.75
        MappingCase{"MinimumOnTheBottom", 400, 300, -10, 40, -10, 400},
        MappingCase{"MaximumOnTheTop", 400, 300, -10, 40, 30, 100},
        // 100 - 100 * 45 / 40 = -12.5: toward zero is -12, not -13.
        MappingCase{"AboveThePlotTruncatesTowardZero", 100, 100, 0, 40, 45, -12},
        MappingCase{"FarAboveClampsToTheSmallestCoordinate", 400, 300, -10, 40, kHuge, -32768},
        MappingCase{"FarBelowClampsToTheLargestCoordinate", 400, 300, -10, 40, -kHuge, 32767},
        MappingCase{"InfinityClamps", 400, 300, -10, 40, kInfinity, -32768},
        MappingCase{"NotANumberGivesZero", 400, 300, -10, 40, kNaN, 0},
        // Every value equal: no range, everything on the bottom.
        MappingCase{"NoRangePutsTheValueOnTheBottom", 432, 384, -3, 0, -3, 432},
        MappingCase{"NoRangePutsAnyValueOnTheBottom", 432, 384, -3, 0, 1000, 432}),
    [](const testing::TestParamInfo<MappingCase>& tested) { return std::string(tested.param.name); });

}  // namespace
