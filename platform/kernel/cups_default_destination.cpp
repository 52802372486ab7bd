/*
 * Looks up one CUPS destination and reports the answer as plain strings, with an owning pointer
 * that frees the destination on every return.
 */
#include "platform/kernel/cups_default_destination.h"

#include <cups/cups.h>

#include <memory>

namespace {

struct FreeDestination {
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, FreeDestination>;

// The destination of that name (nullptr: the default), as the server knows it.
Destination NamedDestination(const char* name)
{
    return Destination(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name, nullptr));
}

}  // namespace

std::string CupsDefaultDestination()
{
    const Destination destination = NamedDestination(nullptr);
    return destination && destination->name ? destination->name : "";
}

// An empty result means that the queue was found.
std::string CupsDestinationProblem(std::string_view queue)
{
    // The copy supplies the closing zero that a string_view need not have.
    const std::string name(queue);
    if (NamedDestination(name.c_str())) return "";
    const char* text = cupsLastErrorString();
    return text && *text ? text : "CUPS does not know it";
}
