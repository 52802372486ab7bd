// The "PDF" driver: the port is the path of the PDF file. The page is a
// vector page of 300 device units per inch on the system's paper, all of it
// printable. It is drawn into a scratch file of the system's temporary
// folder, copied into a temporary file beside the output when it is spooled
// (so a folder that cannot be written or a full disk fails the job's last
// band) and renamed over the output at ENDDOC: a job that is cancelled or
// fails leaves an older file of that name as it was. A link stays a link,
// modes are kept.

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gdi/printer.h"
#include "platform/gdi/printer/printer_driver.h"
#include "platform/gdi/printer/printer_error.h"
#include "platform/gdi/printer/printer_paper_size.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/profile.h"

namespace gdi {

namespace {

constexpr int kDotsPerInch = 300;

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

    QPainter* startPage(std::string_view documentName) override
    {
        discard();
        scratch_ = std::make_unique<QTemporaryFile>();
        if (!scratch_->open())
            return nullptr;
        writer_ = std::make_unique<QPdfWriter>(scratch_.get());
        writer_->setResolution(kDotsPerInch);
        writer_->setPageSize(paper_);
        writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
        writer_->setTitle(QString::fromUtf8(documentName.data(), static_cast<qsizetype>(documentName.size())));
        writer_->setCreator(QStringLiteral("Vantrel"));
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(writer_.get())) {
            dropPage();
            return nullptr;
        }
        return painter_.get();
    }

    bool spoolPage() override
    {
        const bool painted = painter_ && painter_->end();
        painter_.reset();
        writer_.reset();  // writes the end of the file
        const bool spooled = painted && scratch_->flush() && scratch_->seek(0) && writeTemporaryFile(*scratch_);
        scratch_.reset();
        return spooled;
    }

    bool finish() override
    {
        if (!file_)
            return false;
        const std::error_code error = file_->commit();
        if (error) SetLastPrinterError(path_ + ": " + error.message());
        file_.reset();
        return !error;
    }

    void discard() override
    {
        dropPage();
        file_.reset();
    }

private:
    void dropPage()
    {
        painter_.reset();
        writer_.reset();
        scratch_.reset();
    }

    // The page's bytes in a temporary file beside the output (or beside the
    // file its links lead to), flushed to disk, to be renamed over it at
    // finish().
    bool writeTemporaryFile(QIODevice& page)
    {
        file_ = std::make_unique<AtomicFileReplacement>(path_);
        char buffer[64 * 1024];
        for (qint64 read; !file_->error() && (read = page.read(buffer, sizeof buffer)) != 0;) {
            if (read < 0 || file_->write(std::string_view(buffer, static_cast<size_t>(read))))
                break;
        }
        if (file_->error() || !page.atEnd()) {
            SetLastPrinterError(path_ + ": " + (file_->error() ? file_->error().message() : "the page cannot be read back"));
            file_.reset();
            return false;
        }
        return true;
    }

    std::string path_;
    QPageSize paper_;
    std::unique_ptr<AtomicFileReplacement> file_;
    // The page being drawn: the scratch file, the writer on it, the painter.
    std::unique_ptr<QTemporaryFile> scratch_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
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
