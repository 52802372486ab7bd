// CreateDC, GetDeviceCaps, Escape and PrinterDeviceMode over the printer
// device and the driver table.

#include <cstring>

#include "platform/gdi/raster/pixels.h"

#include "platform/gdi/objects/device_context.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/printer/printer_device.h"
#include "platform/gdi/printer/printer_driver.h"
#include "platform/gdi/printer/printer_error.h"

namespace {

// Gives null both for a handle that is not in the table and for a context whose device is not a
// printer. The cast has to tell them apart, since CreateDC registers printers under
// DeviceKind::Image.
gdi::PrinterDevice* FindPrinter(HDC dc)
{
    gdi::DeviceContext* context = gdi::DeviceContexts().find(dc);
    return context ? dynamic_cast<gdi::PrinterDevice*>(&context->device()) : nullptr;
}

bool Named(const char* text) { return text && text[0] != '\0'; }

// The size check comes before the look at `outData`, so a wrong `count` fails even when nothing is
// to be written back.
int16_t BandInfo(gdi::PrinterDevice& printer, int16_t count, void* outData)
{
    if (count != static_cast<int16_t>(sizeof(BANDINFOSTRUCT)))
        return SP_ERROR;
    if (outData) {
        // Every band may hold graphics; the program draws no text.
        const gdi::PageGeometry& page = printer.geometry();
        *static_cast<BANDINFOSTRUCT*>(outData) = BANDINFOSTRUCT{1, 0, RECT{0, 0, page.width, page.height}};
    }
    return 1;
}

}  // namespace

HDC CreateDC(const char* driver, const char* device, const char* port, const void* initData)
{
    // Cleared first, so that the text of an earlier failure is not taken for this call's.
    SetLastPrinterError("");
    if (!Named(driver) || !Named(device) || !Named(port) || initData) {
        SetLastPrinterError("a printer needs a device, a driver and a port");
        return HDC{};
    }
    const gdi::PrinterDriver* found = gdi::FindPrinterDriver(driver);
    if (!found) {
        SetLastPrinterError("no printer driver is named '" + std::string(driver) + "' (there are CUPS and PDF)");
        return HDC{};
    }
    std::unique_ptr<gdi::PrinterOutput> output = found->open(device, port);
    if (!output)
        return HDC{};  // the driver says why
    // Checked while `output` is still owned here: returning now destroys it, and no device context
    // is made for a page without area.
    const gdi::PageGeometry page = output->geometry();
    if (page.width <= 0 || page.height <= 0)
        return HDC{};
    // The output passes to the PrinterDevice, and that to the new device context; `output` is
    // empty afterwards.
    return gdi::AddDeviceContext(gdi::DeviceKind::Image, std::make_unique<gdi::PrinterDevice>(std::move(output)));
}

int16_t GetDeviceCaps(HDC dc, int16_t index)
{
    // A printer is answered wholly in this block: an index it does not know gives 0 and does not
    // fall through to the pixel sizes below.
    if (gdi::PrinterDevice* printer = FindPrinter(dc)) {
        const gdi::PageGeometry& page = printer->geometry();
        switch (index) {
        case HORZRES: return page.width;
        case VERTRES: return page.height;
        case RASTERCAPS: return RC_BANDING;
        case LOGPIXELSX:
        case LOGPIXELSY: return page.dotsPerInch;
        default: return 0;
        }
    }
    gdi::DeviceContext* context = gdi::DeviceContexts().find(dc);
    const gdi::Pixels* pixels = context ? context->device().pixels() : nullptr;
    if (!pixels)
        return 0;
    if (index == HORZRES)
        return static_cast<int16_t>(pixels->width());
    if (index == VERTRES)
        return static_cast<int16_t>(pixels->height());
    return 0;
}

int16_t Escape(HDC dc, int16_t escape, int16_t count, const void* inData, void* outData)
{
    gdi::PrinterDevice* printer = FindPrinter(dc);
    if (!printer)
        return 0;
    switch (escape) {
    case STARTDOC: {
        const char* name = static_cast<const char*>(inData);
        // The name ends at its first null or after `count` characters: "Chart" with a count of 10
        // gives 5. Testing `count` above 0 first keeps a negative one from becoming a huge size_t.
        const size_t length = name && count > 0 ? ::strnlen(name, static_cast<size_t>(count)) : 0;
        return printer->startDocument(std::string_view(name ? name : "", length));
    }
    case NEXTBAND: {
        RECT band;
        // Called even when `outData` is null, so the job still moves on. The rectangle is copied
        // out whatever the status, so callers must look at the status first.
        const int16_t status = printer->nextBand(band);
        if (outData)
            *static_cast<RECT*>(outData) = band;
        return status;
    }
    case BANDINFO: return BandInfo(*printer, count, outData);
    case ENDDOC: return printer->endDocument();
    case ABORTDOC: return printer->abortDocument();
    case SETABORTPROC:
        // `inData` points to a variable holding the procedure, which is read now and need not
        // outlive the call; null passes on a null procedure.
        printer->setAbortProcedure(inData ? *static_cast<const ABORTPROCEDURE*>(inData) : nullptr, dc);
        return 1;
    case GETPRINTINGOFFSET:
        if (outData)
            *static_cast<POINT*>(outData) = printer->geometry().printingOffset;
        return 1;
    default: return 0;
    }
}

bool PrinterDeviceMode(std::string_view driver, std::string_view device, std::string_view port)
{
    const gdi::PrinterDriver* found = gdi::FindPrinterDriver(driver);
    if (!found)
        return false;
    // Its outcome is not reported: true means only that the driver was found.
    found->deviceMode(device, port);
    return true;
}
