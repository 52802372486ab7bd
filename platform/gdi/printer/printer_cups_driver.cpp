// The "CUPS" driver: the port is a CUPS queue, reached through Qt's print
// support, which sends the page as vector drawing (PDF). Device units are at
// most 300 per inch, so that a page stays within 16-bit coordinates; the
// paper is the queue's default, its printable area and printing offset are
// the queue's.

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <limits>
#include <string>

#include "platform/gdi/printer/printer_driver.h"
#include "platform/gdi/printer/printer_error.h"
#include "platform/gdi/vector/vector_device.h"
#include "platform/kernel/cups_default_destination.h"
#include "platform/kernel/profile.h"

namespace gdi {

namespace {

constexpr int kMaxDotsPerInch = 300;
// Bands of the page; each draws the whole picture, cut to the band.
constexpr int16_t kBandWidth = 256;

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int16_t Clamped(int value) { return static_cast<int16_t>(std::clamp(value, 0, int{INT16_MAX})); }

class CupsPrinterOutput final : public PrinterOutput {
public:
    explicit CupsPrinterOutput(const QPrinterInfo& queue) : printer_(queue, QPrinter::HighResolution)
    {
        printer_.setResolution(std::min(printer_.resolution(), kMaxDotsPerInch));
    }

    bool usable() const { return printer_.isValid(); }

    PageGeometry geometry() const override
    {
        const int dotsPerInch = printer_.resolution();
        const QRect printable = printer_.pageLayout().paintRectPixels(dotsPerInch);
        return PageGeometry{Clamped(printable.width()), Clamped(printable.height()),
                            POINT{Clamped(printable.left()), Clamped(printable.top())}, Clamped(dotsPerInch)};
    }

    int16_t bandWidth() const override { return kBandWidth; }

    // The painter's origin is the printable area's corner, in printer pixels.
    Device* startPage(std::string_view documentName) override
    {
        printer_.setDocName(ToQString(documentName));
        if (!painter_.begin(&printer_))
            return nullptr;
        // A bitmap the program copies onto the page keeps its exact colours.
        painter_.setRenderHint(QPainter::LosslessImageRendering);
        page_ = std::make_unique<VectorDevice>(painter_);
        return page_.get();
    }

    bool spoolPage() override
    {
        page_.reset();
        return printer_.printerState() != QPrinter::Error;
    }

    bool finish() override { return painter_.isActive() && painter_.end() && printer_.printerState() != QPrinter::Error; }

    void discard() override
    {
        page_.reset();
        if (!painter_.isActive())
            return;
        printer_.abort();
        painter_.end();
    }

private:
    QPrinter printer_;
    QPainter painter_;
    std::unique_ptr<VectorDevice> page_;  // on the painter
};

}  // namespace

std::unique_ptr<PrinterOutput> OpenCupsPrinter(std::string_view, std::string_view port)
{
    const QPrinterInfo queue = QPrinterInfo::printerInfo(ToQString(port));
    auto output = queue.isNull() ? nullptr : std::make_unique<CupsPrinterOutput>(queue);
    if (!output || !output->usable()) {
        SetLastPrinterError("CUPS queue '" + std::string(port) + "': " + CupsDestinationProblem(port));
        return nullptr;
    }
    return output;
}

// Qt's printer properties for the queue; choosing another queue there makes
// it the program's printer.
void CupsDeviceMode(std::string_view, std::string_view port)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;  // no widgets without the window program
    QPrinter printer(QPrinterInfo::printerInfo(ToQString(port)), QPrinter::HighResolution);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string chosen = printer.printerName().toStdString();
    if (!chosen.empty() && chosen != port)
        WriteProfileString("windows", "device", chosen + ",CUPS," + chosen);
}

}  // namespace gdi
