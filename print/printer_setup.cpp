/*
 * Reads the configured printer entry, splits it and passes the parts to PrinterDeviceMode; an
 * empty entry, a missing driver or a failed call ends in the same error message.
 */
#include "print/printer_setup.h"

#include "platform/gdi/printer.h"
#include "platform/kernel/profile.h"
#include "print/print_messages.h"
#include "print/printer_entry.h"

#include <array>

void ShowPrinterSetup(MessagePresenter& messages)
{
    // Must outlive printer, whose pointers lead into it.
    std::array<char, 80> entry{};
    if (GetProfileString("windows", "device", "", entry) == 0) {
        messages.showMessage(kNoPrintersInstalled, MessageIcon::Error);
        return;
    }
    const PrinterEntry printer = SplitPrinterEntry(entry);
    // An entry without a comma names no driver: as good as no printer.
    if (!printer.driver || !PrinterDeviceMode(printer.driver, printer.device, printer.port ? printer.port : ""))
        messages.showMessage(kNoPrintersInstalled, MessageIcon::Error);
}
