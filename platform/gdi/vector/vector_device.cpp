/*
 * Turns GDI-style shape calls into QPainter calls, taking box and line geometry from the
 * vector_shapes functions so that fill and pen band fall where the raster pixels would. A drawing
 * call brings its whole paint state along, sets the clip, brush and pen it needs only where they
 * differ from what the painter has, and then draws. The painter belongs either to an owned target
 * or to the caller; end() finishes an owned target once and remembers the result.
 * CreatePaintDeviceDC puts such a device, with a painter of its own, behind a device context.
 */
#include "platform/gdi/vector/vector_device.h"

#include <algorithm>

#include <QPainterPath>
#include <QPolygonF>

#include "platform/gdi/objects/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/bridge/image_pixels.h"
#include "platform/gdi/qt_bridge.h"

namespace gdi {

namespace {

QColor ColorOf(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

QRectF RectOf(const vector::BoxShape& shape)
{
    return QRectF(QPointF(shape.left, shape.top), QPointF(shape.right, shape.bottom));
}

QPolygonF PolygonOf(std::span<const vector::Point> points)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const vector::Point& point : points) polygon << QPointF(point.x, point.y);
    return polygon;
}

}  // namespace

namespace {

class OwnPainter final : public PaintTarget {
public:
    explicit OwnPainter(QPaintDevice* device) : painter_(device) {}
    QPainter& painter() override { return painter_; }
    bool end() override { return !painter_.isActive() || painter_.end(); }

private:
    QPainter painter_;
};

}  // namespace

std::unique_ptr<PaintTarget> PainterOn(QPaintDevice* device) { return std::make_unique<OwnPainter>(device); }

// target_ is declared before painter_, so the target is in place when the address of its painter
// is taken, and it keeps that painter alive as long as the device.
VectorDevice::VectorDevice(std::unique_ptr<PaintTarget> target)
    : target_(std::move(target)), painter_(&target_->painter())
{
}

// target_ stays empty, so end() reports success and leaves the caller's painter running. That
// painter should come without a clip: paintedClip_ starts empty, so a first state without a box
// would not switch one off.
VectorDevice::VectorDevice(QPainter& painter) : painter_(&painter) {}

VectorDevice::~VectorDevice() { end(); }

bool VectorDevice::end()
{
    // The empty optional means not ended yet. Keeping the result lets the destructor call end()
    // again after an explicit call without ending the target twice.
    if (!ended_) ended_ = !target_ || target_->end();
    return *ended_;
}

void VectorDevice::useClip(const std::optional<RECT>& box)
{
    // Set only when it changes: a painter takes every new clip for a change,
    // which a PDF page writes out again.
    if (box == paintedClip_) return;
    paintedClip_ = box;
    if (!box) {
        painter_->setClipping(false);
        return;
    }
    // The corners may come swapped, and a negative width would make no proper clip: left 30 and
    // right 10 become a clip from 10, 20 wide.
    const int left = std::min(box->left, box->right), right = std::max(box->left, box->right);
    const int top = std::min(box->top, box->bottom), bottom = std::max(box->top, box->bottom);
    painter_->setClipRect(QRectF(left, top, right - left, bottom - top));
}

void VectorDevice::usePaint(const std::optional<COLORREF>& fill, const std::optional<COLORREF>& stroke, int width,
                            Qt::PenJoinStyle join)
{
    // Set only when they change: a painter takes every new brush or pen for
    // a change, and a PDF page then repeats the colour before every shape.
    const QBrush brush = fill ? QBrush(ColorOf(*fill)) : QBrush(Qt::NoBrush);
    if (painter_->brush() != brush) painter_->setBrush(brush);
    // Flat caps stop the stroke exactly at its end points, which StrokeLine has already placed;
    // any other cap would cover pixels beyond them.
    const QPen pen = stroke ? QPen(QBrush(ColorOf(*stroke)), width, Qt::SolidLine, Qt::FlatCap, join) : QPen(Qt::NoPen);
    if (painter_->pen() != pen) painter_->setPen(pen);
}

void VectorDevice::strokeLine(const PaintState& state, std::span<const POINT> points, Qt::PenJoinStyle join)
{
    // points_ is a member so that its storage is reused from line to line. With a thin pen, (2, 3)
    // to (6, 3) becomes x 2.0 to 6.0 at y 3.5: pixels 2 to 5 are covered and pixel 6 is left out.
    vector::StrokeLine(points, state.thinPen(), points_);
    usePaint(std::nullopt, state.pen.lopnColor, state.penWidth(), join);
    painter_->drawPolyline(PolygonOf(points_));
}

void VectorDevice::lineTo(const PaintState& state, POINT from, POINT to)
{
    if (!state.drawsOutline() || (from.x == to.x && from.y == to.y)) return;
    useClip(state.clip);
    const POINT line[2] = {from, to};
    strokeLine(state, line, Qt::RoundJoin);  // one segment: no join
}

void VectorDevice::rectangle(const PaintState& state, const RECT& box)
{
    const auto shape = vector::RectangleShape(box, state);
    if (!shape) return;
    useClip(state.clip);
    // The miter join keeps the outer corners of the frame square, where a round one would take
    // them off.
    usePaint(shape->fill, shape->stroke, shape->strokeWidth, Qt::MiterJoin);
    painter_->drawRect(RectOf(*shape));
}

void VectorDevice::ellipse(const PaintState& state, const RECT& box)
{
    const auto shape = vector::EllipseShape(box, state);
    if (!shape) return;
    useClip(state.clip);
    usePaint(shape->fill, shape->stroke, shape->strokeWidth, Qt::MiterJoin);
    painter_->drawEllipse(RectOf(*shape));
}

void VectorDevice::polygon(const PaintState& state, std::span<const POINT> corners)
{
    useClip(state.clip);
    // Fewer than three corners enclose no area. Fill and outline need separate calls because their
    // coordinates differ: corner (4, 7) stays (4, 7) in the area but becomes (4.5, 7.5) in the
    // outline.
    if (state.fills() && corners.size() >= 3) {
        QPolygonF area;
        for (const POINT& corner : corners) area << QPointF(corner.x, corner.y);
        usePaint(state.brush.lbColor, std::nullopt, 1, Qt::MiterJoin);
        painter_->drawPolygon(area, Qt::OddEvenFill);
    }
    if (!state.drawsOutline() || corners.size() < 2) return;
    QPolygonF outline;
    for (const POINT& corner : corners) {
        const vector::Point centre = vector::Centre(corner);
        outline << QPointF(centre.x, centre.y);
    }
    usePaint(std::nullopt, state.pen.lopnColor, state.penWidth(), Qt::RoundJoin);
    painter_->drawPolygon(outline, Qt::OddEvenFill);
}

void VectorDevice::polyline(const PaintState& state, std::span<const POINT> points)
{
    if (!state.drawsOutline() || points.size() < 2) return;
    useClip(state.clip);
    strokeLine(state, points, Qt::RoundJoin);
}

bool VectorDevice::blit(const PaintState& state, POINT destination, const Pixels& source, int sourceX,
                        int sourceY, int width, int height)
{
    useClip(state.clip);
    // The image is placed at a point and not fitted into a box, so the source part keeps its own
    // size.
    painter_->drawImage(QPointF(destination.x, destination.y), ImageOf(source),
                        QRectF(sourceX, sourceY, width, height));
    return true;
}

}  // namespace gdi

HDC CreatePaintDeviceDC(QPaintDevice* device)
{
    if (!device) return HDC{};
    // The painter begins on the device here and ends with the context, so the device must outlive
    // the context.
    auto vector = std::make_unique<gdi::VectorDevice>(gdi::PainterOn(device));
    return gdi::AddDeviceContext(gdi::DeviceKind::Vector, std::move(vector));
}
