#pragma once
// One row of a style table: the name the options dialogs list, in a 30-byte
// field, and the routine that draws the style.

#include <cstdint>

constexpr int kStyleNameSize = 30;

template <typename Routine>
struct StyleEntry {
    char name[kStyleNameSize];
    Routine routine;
};

// One bar between left and right, from top (the value) to bottom (the zero line).
using BarRoutine = void (*)(int16_t left, int16_t top, int16_t right, int16_t bottom);
