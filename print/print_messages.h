#pragma once
// The texts the print job and the printer setup show, exactly as the user
// sees them.

#include <string_view>

inline constexpr std::string_view kPrinterSetupFailed =
    "Failed to setup printer.\nCheck Control Panel to be sure that you\nhave a printer installed and activated.\n";
inline constexpr std::string_view kPrintCancelled = "Print cancelled.\n";
inline constexpr std::string_view kPrintFailed =
    "Print failed.\nCheck that the printer is connected,\nthat the proper driver is installed and\n that there is "
    "available disk space.\n";
inline constexpr std::string_view kNoPrintersInstalled =
    "No printers installed.\nUse the control panel to install a printer driver";
