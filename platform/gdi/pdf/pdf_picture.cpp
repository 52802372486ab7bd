/*
 * Makes device contexts that draw into a PDF through Qt, either to a path or to a descriptor the
 * caller has opened. A creating function checks its arguments, opens the file, starts the painter
 * and hands both to a VectorDevice inside a new context. ClosePdfDC ends the device, which is
 * where write errors come to light, takes the error and then deletes the context.
 */
#include "platform/gdi/pdf/pdf_picture.h"

#include <cerrno>
#include <memory>
#include <unistd.h>

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>

#include "platform/gdi/objects/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/vector/vector_device.h"
#include "platform/kernel/file_errors.h"

namespace {

constexpr int kUnitsPerInch = 96;

// The file, the writer on it and the painter on the writer, ended in that
// order's reverse. The file is one opened by name here, or a descriptor
// someone else opened and closes (descriptor_ >= 0).
class PdfFile final : public gdi::PaintTarget {
public:
    explicit PdfFile(const char* path) : file_(QFile::decodeName(path)), writer_(&file_) {}
    explicit PdfFile(int descriptor) : writer_(&file_), descriptor_(descriptor) {}

    // False, and error() saying why, when the file cannot be created.
    bool begin(int16_t width, int16_t height, std::string_view title)
    {
        // Cleared so that an old error is not taken for the reason this open failed.
        errno = 0;
        // DontCloseHandle leaves the descriptor open for its owner when the file is closed. A file
        // opened by name loses what it held before.
        const bool opened = descriptor_ >= 0
                                ? file_.open(descriptor_, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)
                                : file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (!opened) {
            error_ = LastSystemError();
            return false;
        }
        // Resolution and page size have to be set before the painter begins, as they shape the
        // first page. With 96 units to the inch one painter unit is one device unit: a 960 x 480
        // picture makes a page of 10 x 5 inches.
        writer_.setResolution(kUnitsPerInch);
        // ExactMatch keeps Qt from putting a standard paper size of nearly the same measure in its
        // place.
        writer_.setPageSize(QPageSize(QSizeF(double(width) / kUnitsPerInch, double(height) / kUnitsPerInch),
                                      QPageSize::Inch, QString(), QPageSize::ExactMatch));
        // Without margins the painter's origin is the page's corner.
        writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer_.setTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
        writer_.setCreator(QStringLiteral("Vantrel"));
        if (painter_.begin(&writer_)) return true;
        // A painter can refuse to start without a failed system call, so the error is a fixed one.
        error_ = std::error_code(EIO, std::system_category());
        return false;
    }

    QPainter& painter() override { return painter_; }

    bool end() override
    {
        // The painter writes the file as it ends: what fails there, at the
        // flush or at the sync is the error of the last system call.
        errno = 0;
        const bool painted = !painter_.isActive() || painter_.end();
        const bool written = file_.flush() && file_.error() == QFileDevice::NoError;
        // The sync needs the handle, so it comes before the close, and after the flush so that
        // Qt's buffered bytes are included.
        const bool synced = written && ::fsync(file_.handle()) == 0;
        file_.close();
        if (!(painted && synced)) error_ = LastSystemError();
        return painted && synced;
    }

    std::error_code error() const override { return error_; }

private:
    // The writer is built on the address of `file_`, so the file has to be declared before it; the
    // painter comes last so that it goes first.
    QFile file_;
    QPdfWriter writer_;
    QPainter painter_;
    int descriptor_ = -1;
    std::error_code error_;
};

HDC StartPdf(std::unique_ptr<PdfFile> file, int16_t width, int16_t height, std::string_view title,
             std::error_code& error)
{
    // On failure the file object ends here and no context is made.
    if (!file->begin(width, height, title)) {
        error = file->error();
        return HDC{};
    }
    return gdi::AddDeviceContext(gdi::DeviceKind::Pdf, std::make_unique<gdi::VectorDevice>(std::move(file)));
}

}  // namespace

HDC CreatePdfDescriptorDC(int descriptor, int16_t width, int16_t height, std::string_view title,
                          std::error_code& error)
{
    error.clear();
    // A negative descriptor must stop here: begin() would take it for a file to be opened by name.
    if (descriptor < 0 || width <= 0 || height <= 0) {
        error = std::error_code(descriptor < 0 ? EBADF : EINVAL, std::system_category());
        return HDC{};
    }
    return StartPdf(std::make_unique<PdfFile>(descriptor), width, height, title, error);
}

HDC CreatePdfFileDC(const char* path, int16_t width, int16_t height, std::string_view title, std::error_code& error)
{
    error.clear();
    // Checked before the path is decoded and before an existing file could be emptied.
    if (!path || width <= 0 || height <= 0) {
        error = std::error_code(EINVAL, std::system_category());
        return HDC{};
    }
    auto file = std::make_unique<PdfFile>(path);
    if (!file->begin(width, height, title)) {
        error = file->error();
        return HDC{};
    }
    return gdi::AddDeviceContext(gdi::DeviceKind::Pdf, std::make_unique<gdi::VectorDevice>(std::move(file)));
}

HDC CreatePdfFileDC(const char* path, int16_t width, int16_t height, std::string_view title)
{
    // The caller learns of a failure only by getting no handle.
    std::error_code ignored;
    return CreatePdfFileDC(path, width, height, title, ignored);
}

bool ClosePdfDC(HDC dc, std::error_code& error)
{
    error.clear();
    gdi::DeviceContext* context = gdi::DeviceContexts().find(dc);
    // A handle of another kind is refused and its context left as it is.
    if (!context || context->kind() != gdi::DeviceKind::Pdf) {
        error = std::error_code(EBADF, std::system_category());
        return false;
    }
    // The cast relies on the kind: a context marked Pdf must hold a VectorDevice, as those made
    // here do.
    auto& device = static_cast<gdi::VectorDevice&>(context->device());
    const bool written = device.end();
    // Read before DeleteDC, while the device still exists. EIO stands in when the device failed
    // without naming an error, so a false result comes with a reason.
    if (!written) error = device.error() ? device.error() : std::error_code(EIO, std::system_category());
    // The handle is given up even when writing failed, so a failed close cannot be tried again.
    DeleteDC(dc);
    return written;
}

bool ClosePdfDC(HDC dc)
{
    std::error_code ignored;
    return ClosePdfDC(dc, ignored);
}
