/*
 * Ends the program over a stale handle, after naming both generations.
 */
#include "platform/kernel/handle_table.h"

#include <cstdio>
#include <cstdlib>

namespace handle_table_detail {

void StaleHandle(const char* table, uint16_t value, uint16_t generation, uint16_t slotGeneration)
{
    std::fprintf(stderr,
                 "vantrel: stale %s handle %u: it was made for the slot's record %u, which is gone; "
                 "the slot now holds record %u\n",
                 table, value, generation, slotGeneration);
    // abort skips destructors and exit handlers, so nothing more touches the table.
    std::abort();
}

}  // namespace handle_table_detail
