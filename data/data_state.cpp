/*
 * Holds the loader's and dialog's shared state and resets it in place.
 */
#include "data/data_state.h"

LoaderThreading LoaderThreads{};
std::array<char, kFileNameSize> fileName{};
std::array<char, kFileSpecSize> fileSpec{};
std::array<char, kDirPrefixSize> dirPrefix{};
std::array<char, kListPathSize> listPath{};

void ResetDataState()
{
    LoaderThreads = LoaderThreading{};
    // Assigning {} zeroes the whole array, not just its first character.
    fileName = {};
    fileSpec = {};
    dirPrefix = {};
    listPath = {};
}
