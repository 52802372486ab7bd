/*
 * Draws GDI-style shapes into a Qt paint device and, on top of that, renders a metafile to SVG
 * text in memory. Pen, brush and clip are kept in state_ as they are selected, and a shape sets
 * the painter's pen and brush from it just before drawing. Shapes with an inside are filled first
 * and outlined second, so the outline lies on top. RenderMetaFileToSvg plays the recording through
 * a device context on an SVG generator and must delete that context before the text is complete.
 */
#include "platform/gdi/vector_device.h"

#include <algorithm>
#include <vector>

#include <QBuffer>
#include <QPainterPath>
#include <QSvgGenerator>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/qt_bridge.h"

namespace gdi {

namespace {

QColor ColorOf(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

// Swapped corners are put in order, so a box given from (20, 20) to (10, 10) draws and clips like
// its mirror image.
QRectF OrderedRect(const RECT& box)
{
    const int left = std::min(box.left, box.right), right = std::max(box.left, box.right);
    const int top = std::min(box.top, box.bottom), bottom = std::max(box.top, box.bottom);
    return QRectF(left, top, right - left, bottom - top);
}

// The path through the centres of the box's border pixels.
QRectF BorderPath(const QRectF& box) { return box.adjusted(0.5, 0.5, -0.5, -0.5); }

QPointF Centre(POINT point) { return QPointF(point.x + 0.5, point.y + 0.5); }

}  // namespace

VectorDevice::VectorDevice(QPaintDevice* target) : painter_(std::make_unique<QPainter>(target))
{
    painter_->setRenderHint(QPainter::Antialiasing, false);
}

VectorDevice::~VectorDevice()
{
    // QPainter warns when end() is called on a painter that is not active.
    if (painter_->isActive()) painter_->end();
}

// Pen and brush wait in state_ for the next shape, but the clip goes to the painter at once,
// because no drawing call sets it again.
void VectorDevice::clipSelected(HRGN, const std::optional<RECT>& box)
{
    state_.clip = box;
    if (box)
        painter_->setClipRect(OrderedRect(*box));
    else
        painter_->setClipping(false);
}

void VectorDevice::useOutline()
{
    QPen pen(ColorOf(state_.pen.lopnColor));
    pen.setWidth(state_.penWidth());
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(state_.thinPen() ? Qt::MiterJoin : Qt::RoundJoin);
    painter_->setPen(state_.drawsOutline() ? pen : QPen(Qt::NoPen));
    // The brush that useFill() left would otherwise paint the inside a second time, along the
    // shifted border path.
    painter_->setBrush(Qt::NoBrush);
}

void VectorDevice::useFill()
{
    // The pen of the last outline would otherwise be stroked around the fill as well.
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(state_.fills() ? QBrush(ColorOf(state_.brush.lbColor)) : QBrush(Qt::NoBrush));
}

void VectorDevice::lineTo(POINT from, POINT to)
{
    if (!state_.drawsOutline()) return;
    useOutline();
    painter_->drawLine(Centre(from), Centre(to));
}

void VectorDevice::rectangle(const RECT& box)
{
    const QRectF rect = OrderedRect(box);
    // A box without width or height draws nothing, not even its outline.
    if (rect.isEmpty()) return;
    if (state_.fills()) {
        useFill();
        painter_->drawRect(rect);
    }
    if (state_.drawsOutline()) {
        useOutline();
        // The box from 10 to 20 is filled over that whole range but stroked along 10.5 and 19.5,
        // so a pen one unit wide ends flush with the fill.
        painter_->drawRect(BorderPath(rect));
    }
}

void VectorDevice::ellipse(const RECT& box)
{
    const QRectF rect = OrderedRect(box);
    if (rect.isEmpty()) return;
    if (state_.fills()) {
        useFill();
        painter_->drawEllipse(rect);
    }
    if (state_.drawsOutline()) {
        useOutline();
        painter_->drawEllipse(BorderPath(rect));
    }
}

void VectorDevice::polygon(std::span<const POINT> points)
{
    // Two copies of the corners are needed: the fill runs through the coordinates as given, the
    // outline through the pixel centres half a unit further right and down.
    QPolygonF area, outline;
    for (const POINT& point : points) {
        area << QPointF(point.x, point.y);
        outline << Centre(point);
    }
    if (state_.fills()) {
        useFill();
        painter_->drawPolygon(area, Qt::OddEvenFill);
    }
    if (state_.drawsOutline()) {
        useOutline();
        painter_->drawPolygon(outline, Qt::OddEvenFill);
    }
}

void VectorDevice::polyline(std::span<const POINT> points)
{
    if (!state_.drawsOutline()) return;
    QPolygonF line;
    for (const POINT& point : points) line << Centre(point);
    useOutline();
    painter_->drawPolyline(line);
}

bool VectorDevice::blit(POINT destination, const QImage& source, int sourceX, int sourceY, int width,
                        int height)
{
    painter_->drawImage(QPointF(destination.x, destination.y), source,
                        QRectF(sourceX, sourceY, width, height));
    return true;
}

}  // namespace gdi

HDC CreatePaintDeviceDC(QPaintDevice* device)
{
    if (!device) return HDC{};
    auto vector = std::make_unique<gdi::VectorDevice>(device);
    return gdi::AddDeviceContext(gdi::DeviceKind::Vector, std::move(vector));
}

QByteArray RenderMetaFileToSvg(HMETAFILE metafile, QSize fallbackSize)
{
    const std::optional<POINT> extent = GetMetaFileWindowExt(metafile);
    // The recorded extent counts only when both sides are positive; 0 x 300 gives the fallback
    // size.
    const QSize size = extent && extent->x > 0 && extent->y > 0 ? QSize(extent->x, extent->y) : fallbackSize;
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // The view box has the same numbers as the size, so drawing coordinates are not scaled.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(96);  // one device unit = one screen pixel
    generator.setTitle(QStringLiteral("Vantrel chart"));
    const HDC dc = CreatePaintDeviceDC(&generator);
    if (!dc) return {};
    const bool played = PlayMetaFile(dc, metafile);
    DeleteDC(dc);  // ends the painter, which writes the closing tags
    // The text may be read only now that the context is gone. A failed playback gives an empty
    // array instead of part of a picture.
    return played ? svg : QByteArray();
}
