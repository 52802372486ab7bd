#pragma once
// Where the drawing layer meets Qt, for the window layer, the clipboard, the
// printer and the batch tool only: render code never includes this.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>

#include "platform/gdi/gdi_types.h"

class QPaintDevice;

// A device context drawing into an image owned by the caller (a window's
// back buffer), which must outlive it; delete it with DeleteDC. The image is
// converted to QImage::Format_RGB32 first if it has another format.
HDC CreateImageDC(QImage* image);
// A device context drawing into an image it shares with the caller (a
// window's back buffer): the image lives as long as either holds it.
HDC CreateImageDC(std::shared_ptr<QImage> image);

// A bitmap holding a copy of the image (the title picture, for example).
HBITMAP CreateBitmapFromImage(const QImage& image);
// A copy of the bitmap's pixels (shared until either side changes); a null
// image for a bad handle.
QImage GetBitmapImage(HBITMAP bitmap);

// A device context drawing vector shapes with QPainter into any paint
// device (a PDF writer, a printer), which must outlive it. Painting ends
// with DeleteDC.
HDC CreatePaintDeviceDC(QPaintDevice* device);

// The recording played back into an SVG picture of the recording's window
// extent (or `fallbackSize` when it set none), one px a device unit:
// its size in px (see vector_pictures.h).
QByteArray RenderMetaFileToSvg(HMETAFILE metafile, QSize fallbackSize = QSize(640, 480));
