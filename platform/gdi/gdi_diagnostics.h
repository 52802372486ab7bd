#pragma once
// Counters for tests and assertions: a drawing that leaks objects shows up
// here.

#include <cstddef>

// Pens, brushes, regions, bitmaps and recordings alive, stock objects not
// counted.
std::size_t GdiLiveObjectCount();
// Device contexts alive, including recordings not yet closed.
std::size_t GdiLiveDeviceContextCount();
