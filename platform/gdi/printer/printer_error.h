#pragma once
// Why the last printer call failed, in words for the user: the queue or
// file and the system's own error text ("/tmp/no/chart.pdf: No such file or
// directory"). The window program shows its fixed messages; the command
// line adds this reason to them.

#include <string>

// "" when the failure gave no reason. CreateDC starts afresh.
std::string LastPrinterError();
void SetLastPrinterError(std::string reason);
