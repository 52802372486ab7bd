#pragma once
// What a reader of a data file may not expect of it, which the batch
// commands say on stderr (the window loads the same file without a word):
// fields that are not numbers and are read as 0 (a header line, text),
// numbers written with decimal commas, and more rows or columns than a
// document keeps. Read in a pass of its own, after the load, over the rows
// the load reads.

#include <cstddef>
#include <string>

struct DataFileNotes {
    // The first row with fields, among the columns kept, that are not
    // numbers: its line number (from 1; 0 for none), how many such fields it
    // has, and whether it is the file's first row (a header line).
    int textLine = 0;
    int textFields = 0;
    bool textOnFirstRow = false;
    // The first line that looks like decimal commas ("1,5 2,5": digits on
    // both sides of a comma without a blank after it, on a line whose fields
    // are also parted by blanks), and the first such number as written.
    int decimalCommaLine = 0;
    std::string decimalCommaNumber;
    // More than the document keeps: rows beyond the limit (whether or not
    // ";" rows were dropped before it), or more columns than the table.
    bool cut = false;
};

// The notes of the file; all empty when it cannot be read. columnCount is
// the number of columns the load kept, columnCapacity what the table holds.
DataFileNotes NoteDataFile(const std::string& fileName, int columnCount, std::size_t columnCapacity);
