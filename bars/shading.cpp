#include "bars/bar_chart.h"

#include <algorithm>

namespace {

// Applies `shade` to the red, green and blue channels; the top byte of the
// result is always 0, whatever the input held there.
template <class Shade>
COLORREF ShadeChannels(COLORREF color, Shade shade)
{
    return RGB(shade(GetRValue(color)), shade(GetGValue(color)), shade(GetBValue(color)));
}

}  // namespace

COLORREF LighterShade(COLORREF color)
{
    return ShadeChannels(color, [](uint8_t channel) { return static_cast<uint8_t>(std::min(channel + 64, 255)); });
}

COLORREF DarkerShade(COLORREF color)
{
    return ShadeChannels(color, [](uint8_t channel) { return static_cast<uint8_t>(std::max(channel - 64, 0)); });
}
