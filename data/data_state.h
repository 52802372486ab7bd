#pragma once
// The data layer's state, in static storage for the whole run: how the
// loader cuts its passes over threads, and the open dialog's buffers, whose
// contents carry over from one run of the dialog to the next (fileSpec is
// set again at each start). docs/state.md says who writes each and when.

#include <array>
#include <climits>
#include <cstddef>

struct LoaderThreading {
    // 0: as many threads as the process may run on; 1: no slices, the
    // lines read one after the other.
    int threads = 0;
    std::size_t sliceBytes = std::size_t{128} << 10;  // the least text a thread takes
    std::size_t chunkBytes = std::size_t{8} << 20;
};

extern LoaderThreading LoaderThreads;

// A typed name is a path: it may be as long as the system takes one
// (PATH_MAX with its NUL), each part of it up to NAME_MAX. Longer text is
// refused with a message, never cut.
inline constexpr std::size_t kFileNameSize = PATH_MAX;
inline constexpr std::size_t kFileSpecSize = 14;  // 13 characters
inline constexpr std::size_t kDirPrefixSize = PATH_MAX;
// The prefix and the pattern behind it, or a listed entry with the pattern.
inline constexpr std::size_t kListPathSize = kDirPrefixSize + kFileSpecSize;

extern std::array<char, kFileNameSize> fileName;   // the typed text; after OK the file to load
extern std::array<char, kFileSpecSize> fileSpec;   // the current pattern
extern std::array<char, kDirPrefixSize> dirPrefix;  // put in front of the pattern when listing
extern std::array<char, kListPathSize> listPath;    // work buffer of the listing and the selection

// The layer as at program start: the loader's threads as the machine
// gives them, the dialog's buffers empty.
void ResetDataState();
