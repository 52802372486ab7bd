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

namespace {

constexpr int kUnitsPerInch = 96;

// The file, the writer on it and the painter on the writer, ended in that
// order's reverse.
class PdfFile final : public gdi::PaintTarget {
public:
    explicit PdfFile(const char* path) : file_(QFile::decodeName(path)), writer_(&file_) {}

    bool begin(int16_t width, int16_t height, std::string_view title)
    {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        writer_.setResolution(kUnitsPerInch);
        writer_.setPageSize(QPageSize(QSizeF(double(width) / kUnitsPerInch, double(height) / kUnitsPerInch),
                                      QPageSize::Inch, QString(), QPageSize::ExactMatch));
        writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer_.setTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
        writer_.setCreator(QStringLiteral("Vantrel"));
        return painter_.begin(&writer_);
    }

    QPainter& painter() override { return painter_; }

    bool end() override
    {
        const bool painted = !painter_.isActive() || painter_.end();
        const bool written = file_.flush() && file_.error() == QFileDevice::NoError;
        const bool synced = written && ::fsync(file_.handle()) == 0;
        file_.close();
        return painted && synced;
    }

private:
    QFile file_;
    QPdfWriter writer_;
    QPainter painter_;
};

}  // namespace

HDC CreatePdfFileDC(const char* path, int16_t width, int16_t height, std::string_view title)
{
    if (!path || width <= 0 || height <= 0) {
        errno = EINVAL;
        return HDC{};
    }
    auto file = std::make_unique<PdfFile>(path);
    if (!file->begin(width, height, title)) {
        if (errno == 0) errno = EIO;
        return HDC{};
    }
    return gdi::AddDeviceContext(gdi::DeviceKind::Pdf, std::make_unique<gdi::VectorDevice>(std::move(file)));
}

bool ClosePdfDC(HDC dc)
{
    gdi::DeviceContext* context = gdi::DeviceContexts().find(dc);
    if (!context || context->kind() != gdi::DeviceKind::Pdf) {
        errno = EBADF;
        return false;
    }
    errno = 0;
    const bool written = static_cast<gdi::VectorDevice&>(context->device()).end();
    const int error = errno ? errno : EIO;
    DeleteDC(dc);
    errno = error;
    return written;
}
