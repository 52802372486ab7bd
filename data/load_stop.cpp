/*
 * Keeps one stop hook for the whole process.
 */
#include "data/load_stop.h"

#include <utility>

namespace {
LoadStopAsked stopHook = nullptr;
}

// Putting the returned hook back lets installs nest.
LoadStopAsked SetLoadStopHook(LoadStopAsked hook) { return std::exchange(stopHook, hook); }

bool LoadStopRequested() { return stopHook && stopHook(); }
