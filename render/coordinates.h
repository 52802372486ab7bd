#pragma once
// How computed numbers become 16-bit device coordinates.

#include <cstdint>

// A result computed in 32 bits, taken back as a 16-bit coordinate: its low
// 16 bits, as the drawing code has always kept them.
constexpr int16_t Low16(int32_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value)));
}

// A floating-point result as a coordinate: truncated toward zero, never
// rounded; values beyond -32768..32767 are clamped and NaN gives 0, so no
// conversion is left undefined.
constexpr int16_t TruncateToCoordinate(double value)
{
    if (!(value == value))
        return 0;
    if (value <= -32768.0)
        return INT16_MIN;
    if (value >= 32767.0)
        return INT16_MAX;
    return static_cast<int16_t>(value);
}
