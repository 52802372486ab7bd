/*
 * Holds a bitmap and a metafile picture for the desktop's clipboard and converts them to bytes
 * only when asked. The place methods refuse a handle whose data cannot be reached; one they accept
 * belongs to this object, which frees it on replacement or destruction. formats() names what is
 * placed, and retrieveData() picks the matching converter, whose result is kept until the handle
 * behind it is freed.
 */
#include "platform/user/clipboard_contents.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile/metafile_records.h"
#include "platform/gdi/picture_files.h"
#include "platform/gdi/qt_bridge.h"

#include <cstring>
#include <string>
#include <vector>

namespace user {
namespace {

// The picture's size for the desktop: its extents, or the recording's own
// window extent when the extents give none.
POINT PictureExtent(const METAFILEPICT& picture)
{
    // Both extents must be positive: 0 by 300 falls back to the recording's window extent, and a
    // recording without one gives 0 by 0.
    if (picture.xExt > 0 && picture.yExt > 0) return POINT{picture.xExt, picture.yExt};
    return GetMetaFileWindowExt(HMETAFILE(picture.hMF)).value_or(POINT{0, 0});
}

QByteArray ToBytes(const std::string& bytes) { return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())); }

void AppendWords(QByteArray& bytes, std::span<const uint16_t> words)
{
    // Low byte first, whatever the host's own order: 0x1234 is written as 34 12.
    for (const uint16_t word : words) {
        bytes.append(static_cast<char>(word & 0xFF));
        bytes.append(static_cast<char>(word >> 8));
    }
}

}  // namespace

ClipboardContents::~ClipboardContents()
{
    freeBitmap();
    freeMetafilePicture();
}

void ClipboardContents::freeBitmap()
{
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = HBITMAP{};
    png_.clear();
}

void ClipboardContents::freeMetafilePicture()
{
    if (pictureBlock_ != 0) {
        // The block holds only the metafile's handle value, so the metafile is deleted separately,
        // and before picture_, which names it, is reset below.
        DeleteMetaFile(HMETAFILE(picture_.hMF));
        GlobalFree(pictureBlock_);
    }
    pictureBlock_ = 0;
    picture_ = METAFILEPICT{};
    wmf_.clear();
    svg_.clear();
}

bool ClipboardContents::placeBitmap(HBITMAP bitmap)
{
    if (GetBitmapImage(bitmap).isNull()) return false;
    // Placing the same handle again must not delete the bitmap it names.
    if (bitmap != bitmap_) freeBitmap();
    bitmap_ = bitmap;
    return true;
}

bool ClipboardContents::placeMetafilePicture(HGLOBAL block)
{
    const void* fields = GlobalLock(block);
    if (!fields) return false;
    // A copy, so that the extents and the metafile's handle are at hand later without locking the
    // block again.
    METAFILEPICT picture;
    std::memcpy(&picture, fields, sizeof picture);
    GlobalUnlock(block);
    if (block != pictureBlock_) freeMetafilePicture();
    pictureBlock_ = block;
    picture_ = picture;
    return true;
}

QStringList ClipboardContents::formats() const
{
    QStringList offered;
    if (bitmap_) offered << kPngMimeType;
    if (pictureBlock_ != 0) offered << kOfficeWmfMimeType << kWmfMimeType << kSvgMimeType;
    return offered;
}

bool ClipboardContents::hasFormat(const QString& mimeType) const { return formats().contains(mimeType); }

QVariant ClipboardContents::retrieveData(const QString& mimeType, QMetaType) const
{
    if (mimeType == QLatin1String(kPngMimeType) && bitmap_) return pngBytes();
    if ((mimeType == QLatin1String(kOfficeWmfMimeType) || mimeType == QLatin1String(kWmfMimeType)) &&
        pictureBlock_ != 0)
        return wmfBytes();
    if (mimeType == QLatin1String(kSvgMimeType) && pictureBlock_ != 0) return svgBytes();
    return {};
}

QByteArray ClipboardContents::pngBytes() const
{
    if (png_.isEmpty()) png_ = ToBytes(BitmapPngBytes(bitmap_));
    return png_;
}

// The recording behind a placeable header that gives the picture's extents
// at one unit per screen pixel, as picture files carry it.
QByteArray ClipboardContents::wmfBytes() const
{
    if (wmf_.isEmpty()) {
        const std::vector<uint8_t> body = GetMetaFileBytes(HMETAFILE(picture_.hMF));
        // Returning before anything is appended leaves wmf_ empty, so a later request tries again
        // instead of getting a bare header.
        if (body.empty()) return {};
        constexpr uint16_t kScreenUnitsPerInch = 96;
        AppendWords(wmf_, gdi::wmf::PlaceableHeader(PictureExtent(picture_), kScreenUnitsPerInch));
        wmf_.append(reinterpret_cast<const char*>(body.data()), static_cast<qsizetype>(body.size()));
    }
    return wmf_;
}

// Made on the first request only: a chart of millions of bars makes a large
// SVG that nobody may ever paste.
QByteArray ClipboardContents::svgBytes() const
{
    if (svg_.isEmpty()) {
        const POINT extent = PictureExtent(picture_);
        svg_ = RenderMetaFileToSvg(HMETAFILE(picture_.hMF), QSize(extent.x, extent.y));
    }
    return svg_;
}

}  // namespace user
