#pragma once
// The printer drivers of the program's fixed table and what a printer device
// context asks of them: the page's geometry, and the finished page. Private
// to the drawing layer.

#include <memory>
#include <string_view>

#include "platform/gdi/gdi_types.h"

namespace gdi {

class Device;

struct PageGeometry {
    int16_t width = 0;      // printable area, device pixels
    int16_t height = 0;
    POINT printingOffset;   // printable area's top left on the paper
    int16_t dotsPerInch = 0;
};

// One job's way to the printing system.
class PrinterOutput {
public:
    virtual ~PrinterOutput() = default;

    virtual PageGeometry geometry() const = 0;
    // The page is drawn in bands this many pixels wide, from the right edge
    // to the left; a page as wide as the printable area is one band.
    virtual int16_t bandWidth() const = 0;
    // Starts the page: the device it is drawn on, in device pixels from the
    // printable area's top left, the output's until spoolPage() or
    // discard(); null when no page can be started.
    virtual Device* startPage(std::string_view documentName) = 0;
    // The page is complete and its device no longer used; false when it
    // cannot be spooled. The page is printed only at finish().
    virtual bool spoolPage() = 0;
    // Ends the job: the spooled page is printed or written.
    virtual bool finish() = 0;
    // Drops the spooled page, if any; nothing is printed.
    virtual void discard() = 0;
};

struct PrinterDriver {
    std::string_view name;
    // Nothing when the device or port cannot be used.
    std::unique_ptr<PrinterOutput> (*open)(std::string_view device, std::string_view port);
    // The driver's setup dialog for the device and port.
    void (*deviceMode)(std::string_view device, std::string_view port);
};

// The driver of that name (case-blind), or null.
const PrinterDriver* FindPrinterDriver(std::string_view name);

// The drivers of the table.
std::unique_ptr<PrinterOutput> OpenCupsPrinter(std::string_view device, std::string_view port);
void CupsDeviceMode(std::string_view device, std::string_view port);
std::unique_ptr<PrinterOutput> OpenPdfPrinter(std::string_view device, std::string_view port);
void PdfDeviceMode(std::string_view device, std::string_view port);

}  // namespace gdi
