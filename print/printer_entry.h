#pragma once
// The printer entry of the platform settings, "device,driver,port", split in
// place the way the print job and the printer setup both split it.

#include <span>

struct PrinterEntry {
    const char* device = nullptr;
    const char* driver = nullptr;  // null: the entry has no comma
    const char* port = nullptr;    // null: the entry has no second comma
};

// Splits a NUL-terminated entry in its buffer: each of the first two commas
// becomes a NUL and the blanks after it are stepped over; the port is the
// rest of the text, later commas included.
PrinterEntry SplitPrinterEntry(std::span<char> entry);
