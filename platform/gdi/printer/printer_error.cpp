/*
 * Holds one reason at a time: each set replaces it, readers get copies.
 */
#include "platform/gdi/printer/printer_error.h"

namespace {

std::string lastPrinterError;

}  // namespace

std::string LastPrinterError() { return lastPrinterError; }

void SetLastPrinterError(std::string reason) { lastPrinterError = std::move(reason); }
