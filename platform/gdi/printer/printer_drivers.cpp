// The fixed table of printer drivers. A driver is found here by name; no
// driver is ever loaded from a file.

#include "platform/gdi/printer/printer_driver.h"

#include <algorithm>
#include <array>

namespace gdi {

namespace {

constexpr std::array kDrivers{
    PrinterDriver{"CUPS", OpenCupsPrinter, CupsDeviceMode},
    PrinterDriver{"PDF", OpenPdfPrinter, PdfDeviceMode},
};

bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

const PrinterDriver* FindPrinterDriver(std::string_view name)
{
    auto found = std::find_if(kDrivers.begin(), kDrivers.end(),
                              [&](const PrinterDriver& driver) { return SameNameIgnoringCase(driver.name, name); });
    return found == kDrivers.end() ? nullptr : &*found;
}

}  // namespace gdi
