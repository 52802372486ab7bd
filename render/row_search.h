#pragma once
// Binary search over a column's rows, for what is placed row by row in one
// direction (bar slots, the points of a line): the first row where a
// condition starts to hold.

#include <cstdint>

// The first row in [0, rows) for which `holds` is true, given that it is
// false up to some row and true from there on; rows when it never holds.
template <class Holds>
int32_t FirstRowWhere(int32_t rows, Holds holds)
{
    int32_t low = 0, high = rows;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (holds(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}
