#pragma once
// What CUPS itself says about destinations (through libcups, never by
// reading another program's output).

#include <string>
#include <string_view>

// The name of the CUPS default destination: LPDEST or PRINTER, else the
// user's lpoptions default, else the server's. Empty when there is none or
// no CUPS server answers.
std::string CupsDefaultDestination();

// Why CUPS cannot use the queue, in its own words ("The printer or class
// does not exist."); "" when the queue is there.
std::string CupsDestinationProblem(std::string_view queue);
