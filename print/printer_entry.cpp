/*
 * Cuts a printer entry into parts that point into the caller's buffer, which must outlive them.
 */
#include "print/printer_entry.h"

PrinterEntry SplitPrinterEntry(std::span<char> entry)
{
    PrinterEntry parts;
    if (entry.empty())
        return parts;
    parts.device = entry.data();
    for (size_t i = 0; i < entry.size() && entry[i] != '\0';) {
        if (entry[i] != ',') {
            ++i;
            continue;
        }
        entry[i++] = '\0';
        while (i < entry.size() && entry[i] == ' ')
            ++i;
        if (!parts.driver) {
            // For "A,B,C" the driver reads "B,C" until the next comma is overwritten.
            parts.driver = entry.data() + i;  // the walk goes on from here
        } else {
            parts.port = entry.data() + i;
            break;
        }
    }
    return parts;
}
