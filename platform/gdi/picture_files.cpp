#include "platform/gdi/picture_files.h"

#include "platform/gdi/qt_bridge.h"
#include "platform/kernel/atomic_file.h"

#include <QBuffer>
#include <cerrno>
#include <string_view>

namespace {

bool WriteWhole(const std::filesystem::path& path, const QByteArray& bytes)
{
    return ReplaceFileAtomically(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace

bool SaveBitmapPng(HBITMAP bitmap, const std::filesystem::path& path)
{
    QImage image = GetBitmapImage(bitmap);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        errno = EINVAL;
        return false;
    }
    return WriteWhole(path, bytes);
}

bool SaveMetaFileSvg(HMETAFILE metafile, const std::filesystem::path& path)
{
    QByteArray svg = RenderMetaFileToSvg(metafile);
    if (svg.isEmpty()) {
        errno = EINVAL;
        return false;
    }
    return WriteWhole(path, svg);
}
