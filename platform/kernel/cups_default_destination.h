#pragma once

#include <string>

// The name of the CUPS default destination (the user's lpoptions default, or
// else the server's), as `lpstat -d` reports it; empty when there is none,
// when no CUPS server answers or when the CUPS client tools are missing.
std::string CupsDefaultDestination();
