#pragma once
// The printer setup command: the setup dialog of the default printer's
// driver, for its device and port.

#include "print/print_presenters.h"

// Shows "No printers installed..." when the printer entry is empty or
// missing, names no driver, or names one the program does not have.
void ShowPrinterSetup(MessagePresenter& messages);
