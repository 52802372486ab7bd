// The SVG picture of a recording as Qt bytes, for the clipboard.

#include "platform/gdi/qt_bridge.h"
#include "platform/gdi/vector_pictures.h"

#include <cstdint>

namespace {

class QByteArraySink final : public gdi::ByteSink {
public:
    explicit QByteArraySink(QByteArray& bytes) : bytes_(bytes) {}
    bool write(std::string_view bytes) override
    {
        bytes_.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        return true;
    }

private:
    QByteArray& bytes_;
};

// Counts the bytes, keeps none.
class CountingSink final : public gdi::ByteSink {
public:
    bool write(std::string_view bytes) override
    {
        count += bytes.size();
        return true;
    }
    std::size_t count = 0;
};

}  // namespace

// Played twice: once to learn the size, so that the bytes are held once in
// a block of exactly that size (a growing block may take twice as much).
QByteArray RenderMetaFileToSvg(HMETAFILE metafile, QSize fallbackSize)
{
    const POINT fallback{static_cast<int16_t>(fallbackSize.width()), static_cast<int16_t>(fallbackSize.height())};
    CountingSink counter;
    if (!WriteMetaFileSvg(metafile, counter, fallback) || counter.count > std::size_t{INT32_MAX})
        return QByteArray();
    QByteArray svg;
    svg.reserve(static_cast<qsizetype>(counter.count));
    QByteArraySink sink(svg);
    return WriteMetaFileSvg(metafile, sink, fallback) ? svg : QByteArray();
}
