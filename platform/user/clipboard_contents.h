#pragma once
// Inside the window layer: what one copy put on the clipboard, as the
// desktop's clipboard sees it. It owns the bitmap, the metafile picture's
// block and its metafile, and makes the desktop's formats of them only when
// a program asks for one (a chart of millions of bars is not turned into
// SVG unless someone pastes it).
//
// Every format is bytes made here, the same bytes `--export` writes: no
// QImage is handed to Qt. Where Qt's own image type is on offer, its
// platform plugins answer image requests from the image instead (on Wayland
// every image/* type, SVG and WMF included, comes back as a BMP of it).

#include "platform/gdi/gdi_types.h"
#include "platform/user/clipboard.h"

#include <QByteArray>
#include <QMimeData>

namespace user {

inline constexpr char kPngMimeType[] = "image/png";
// The name office suites on Linux read Windows Metafiles under.
inline constexpr char kOfficeWmfMimeType[] = "application/x-openoffice-wmf;windows_formatname=\"Image WMF\"";
inline constexpr char kWmfMimeType[] = "image/x-wmf";
inline constexpr char kSvgMimeType[] = "image/svg+xml";

class ClipboardContents final : public QMimeData {
public:
    ClipboardContents() = default;
    ~ClipboardContents() override;
    ClipboardContents(const ClipboardContents&) = delete;
    ClipboardContents& operator=(const ClipboardContents&) = delete;

    // Take the data over, freeing what the format held before; false (and
    // nothing taken) when the bitmap has no pixels or the block cannot be
    // locked.
    bool placeBitmap(HBITMAP bitmap);
    bool placeMetafilePicture(HGLOBAL block);

    HBITMAP bitmap() const { return bitmap_; }
    HGLOBAL metafilePictureBlock() const { return pictureBlock_; }
    bool holdsNothing() const { return !bitmap_ && pictureBlock_ == 0; }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    void freeBitmap();
    void freeMetafilePicture();
    QByteArray pngBytes() const;
    QByteArray wmfBytes() const;
    QByteArray svgBytes() const;

    HBITMAP bitmap_;
    HGLOBAL pictureBlock_ = 0;
    METAFILEPICT picture_;
    // Each format is made once, on the first request.
    mutable QByteArray png_;
    mutable QByteArray wmf_;
    mutable QByteArray svg_;
};

}  // namespace user
