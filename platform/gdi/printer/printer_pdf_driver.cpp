// The "PDF" driver: the port is the path of the PDF file. The page is a
// vector page of 300 device units per inch on the system's paper, all of it
// printable, and one band (a reader draws a page of several bands with a
// seam where they meet). It is written by our own PDF writer as it is drawn,
// into a temporary file beside the output (or beside the file its links
// lead to), which is renamed over the output at ENDDOC: a job that is
// cancelled or fails, a folder that cannot be written or a full disk leave
// an older file of that name as it was, and fail the job at its last band.
// A link stays a link, modes are kept.

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSize>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gdi/pdf/pdf_page.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/printer/printer_driver.h"
#include "platform/gdi/printer/printer_error.h"
#include "platform/gdi/printer/printer_paper_size.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/profile.h"

namespace gdi {

namespace {

constexpr int kDotsPerInch = 300;

// The temporary file of a replacement as the page writer's sink.
class ReplacementSink final : public ByteSink {
public:
    explicit ReplacementSink(AtomicFileReplacement& file) : file_(file) {}
    bool write(std::string_view bytes) override { return !file_.error() && !file_.write(bytes); }
    std::error_code error() const override { return file_.error(); }

private:
    AtomicFileReplacement& file_;
};

class PdfPrinterOutput final : public PrinterOutput {
public:
    PdfPrinterOutput(std::string path, QPageSize paper) : path_(std::move(path)), paper_(std::move(paper)) {}

    PageGeometry geometry() const override
    {
        // From the exact size: A4 in whole points would lose a pixel column.
        const QSizeF millimetres = paper_.size(QPageSize::Millimeter);
        auto pixels = [](qreal mm) { return static_cast<int16_t>(qRound(mm / 25.4 * kDotsPerInch)); };
        return PageGeometry{pixels(millimetres.width()), pixels(millimetres.height()), POINT{0, 0}, kDotsPerInch};
    }

    int16_t bandWidth() const override { return geometry().width; }

    Device* startPage(std::string_view documentName) override
    {
        discard();
        // A file that cannot be made fails the page's writes, and so the
        // job at its last band, as a full disk does.
        file_ = std::make_unique<AtomicFileReplacement>(path_);
        sink_ = std::make_unique<ReplacementSink>(*file_);
        const PageGeometry page = geometry();
        const QSizeF points = paper_.size(QPageSize::Point);
        const pdf::PageSize size{page.width, page.height, kDotsPerInch, points.width(), points.height()};
        page_ = pdf::MakePdfPage(*sink_, nullptr, size, documentName);
        return page_.get();
    }

    bool spoolPage() override
    {
        const bool written = page_ && page_->finish();
        page_.reset();
        if (!written) {
            const std::error_code error = file_ && file_->error() ? file_->error() : std::error_code(EIO, std::system_category());
            SetLastPrinterError(path_ + ": " + error.message());
            dropFile();
        }
        return written;
    }

    bool finish() override
    {
        if (!file_)
            return false;
        const std::error_code error = file_->commit();
        if (error) SetLastPrinterError(path_ + ": " + error.message());
        dropFile();
        return !error;
    }

    void discard() override
    {
        page_.reset();
        dropFile();
    }

private:
    void dropFile()
    {
        sink_.reset();
        file_.reset();  // removes the temporary file unless committed
    }

    std::string path_;
    QPageSize paper_;
    std::unique_ptr<AtomicFileReplacement> file_;
    std::unique_ptr<ReplacementSink> sink_;  // on file_
    std::unique_ptr<vector::PictureDevice> page_;  // writes into sink_
};

}  // namespace

// A port that exists and is not a regular file (a folder, a device node)
// is refused here, before anything is drawn.
std::unique_ptr<PrinterOutput> OpenPdfPrinter(std::string_view, std::string_view port)
{
    std::filesystem::path target;
    if (port.empty()) return nullptr;
    if (const std::error_code error = ReplaceTarget(std::filesystem::path(port), target)) {
        SetLastPrinterError(std::string(port) + ": " + error.message());
        return nullptr;
    }
    return std::make_unique<PdfPrinterOutput>(std::string(port), SystemPaperSize());
}

// Asks for the output file and keeps it as the printer entry's port. A path
// that would make the entry too long to be read back is refused, and asked
// for again.
void PdfDeviceMode(std::string_view device, std::string_view port)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;  // no widgets without the window program
    const std::string prefix = std::string(device) + ",PDF,";
    const int room = std::max(0, kPrinterEntryMaxCharacters - static_cast<int>(prefix.size()));
    QString suggested = QString::fromUtf8(port.data(), static_cast<qsizetype>(port.size()));
    for (;;) {
        const QString chosen = QFileDialog::getSaveFileName(QApplication::activeWindow(),
                                                            QStringLiteral("Print to PDF File"), suggested,
                                                            QStringLiteral("PDF files (*.pdf)"));
        if (chosen.isEmpty())
            return;
        const std::string path = chosen.toStdString();
        if (path.size() <= static_cast<std::size_t>(room)) {
            WriteProfileString("windows", "device", prefix + path);
            return;
        }
        QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Print to PDF File"),
                             QStringLiteral("The path of the PDF file may have at most %1 characters.\n"
                                            "Choose a shorter one.").arg(room));
        suggested = chosen;
    }
}

}  // namespace gdi
