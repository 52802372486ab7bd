#pragma once
// The loader's two passes over slices of the file's text on several threads.
// The text is read in large chunks that end at a line boundary, each chunk
// cut at line boundaries into one slice per thread, and the slices' results
// joined in file order, so that rows, columns, the ragged mark and every
// stored value are what reading the lines one after the other gives: the
// same line pieces, the same row limit (nothing past the line that holds
// the last counted row takes part), and each slice's rows stored where the
// rows before it end.

#include "data/data_file_reader.h"
#include "document/document.h"

#include <cstddef>
#include <span>

// How the passes cut the work (LoaderThreads) is data state, in
// data/data_state.h.

// The threads the passes use now: at least 1.
int LoaderThreadCount();

struct CountedRows {
    int rows = 0;
    int fewestTokens = 0;
    bool ragged = false;
};

// The count pass over the rest of the reader's text, up to rowLimit rows.
// A read error shows in reader.Error().
CountedRows CountRowsInSlices(DataFileReader& reader, int rowLimit);

// The parse pass: stores the rows of at most countedRows lines with tokens
// into the columns' values and returns the number of rows stored.
int ParseRowsInSlices(DataFileReader& reader, std::span<DataColumn> document, int countedRows);
