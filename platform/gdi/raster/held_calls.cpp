// The raster device's held calls: drawing calls kept while a LastFirstDrawing
// lives and painted last one first against the rows later calls cover.

#include "platform/gdi/raster/held_drawing.h"

#include "platform/gdi/objects/device_context.h"
#include "platform/gdi/raster/pixel_plane.h"
#include "platform/gdi/raster/raster_device.h"

#include <algorithm>

namespace gdi {

// Collects the runs a call sets, cut to what its clip leaves visible, in
// the order it sets them.
class RasterDevice::HeldRunSink final : public raster::SpanSink {
public:
    HeldRunSink(std::vector<Stamp::Run>& runs, const raster::Box& visible, COLORREF color)
        : runs_(runs), visible_(visible), pixel_(PixelOf(color))
    {
        firstRow = visible.top;
        lastRow = visible.bottom - 1;
    }
    void span(int y, int x0, int x1) override
    {
        if (y < visible_.top || y >= visible_.bottom) return;
        x0 = std::max(x0, visible_.left);
        x1 = std::min(x1, visible_.right);
        if (x0 < x1) runs_.push_back(Stamp::Run{y, x0, x1, pixel_});
    }

private:
    std::vector<Stamp::Run>& runs_;
    raster::Box visible_;
    uint32_t pixel_;
};

bool RasterDevice::held(HeldCall call, std::span<const POINT> points)
{
    if (!holding_) return false;
    call.first = heldPoints_.size();
    call.count = points.size();
    heldPoints_.insert(heldPoints_.end(), points.begin(), points.end());
    heldCalls_.push_back(call);
    return true;
}

// The same shapes, pens and order of fill and outline as the calls drawn
// at once (a shape stamped from the runs of the one before sets the runs
// worked out here, and a rectangle's one fill in the pen's colour the fill
// and frame).
void RasterDevice::heldRunsInto(const HeldCall& call, std::vector<Stamp::Run>& runs)
{
    const PaintState& state = call.state;
    const raster::Box& visible = visibleArea(state);
    HeldRunSink fill(runs, visible, state.brush.lbColor);
    HeldRunSink outline(runs, visible, state.pen.lopnColor);
    const std::span<const POINT> points(heldPoints_.data() + call.first, call.count);
    const RECT& box = call.box;
    switch (call.kind) {
    case HeldCall::Kind::Line: strokeSegment(state, call.from, call.to, outline); return;
    case HeldCall::Kind::Rectangle: {
        const raster::Box ordered = raster::OrderedBox(box.left, box.top, box.right, box.bottom);
        if (state.fills()) fill.rows(ordered.top, ordered.bottom, ordered.left, ordered.right);
        if (state.drawsOutline()) rasterizer_.frameBox(ordered, state.penWidth(), outline);
        return;
    }
    case HeldCall::Kind::Ellipse:
        ellipseInto(state, raster::OrderedBox(box.left, box.top, box.right, box.bottom), fill, outline);
        return;
    case HeldCall::Kind::Polygon: polygonInto(state, points, fill, outline); return;
    case HeldCall::Kind::Polyline:
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            strokeSegment(state, points[i], points[i + 1], outline);
            if (!state.thinPen() && i > 0) rasterizer_.disc(points[i], state.penWidth(), outline);
        }
        return;
    }
}

void RasterDevice::paintHeld()
{
    if (heldCalls_.empty()) return;
    heldCover_.reset(target_->size().height);
    std::optional<raster::PixelPlane> plane;
    const auto planeOfTarget = [this] {
        const WritableRows rows = target_->rows();
        return raster::PixelPlane(rows.origin, rows.wordsPerLine);
    };
    for (auto call = heldCalls_.rbegin(); call != heldCalls_.rend(); ++call) {
        heldRuns_.clear();
        heldRunsInto(*call, heldRuns_);
        for (auto run = heldRuns_.rbegin(); run != heldRuns_.rend(); ++run)
            heldCover_.cover(run->y, run->x0, run->x1, [&](int x0, int x1) {
                if (!plane) plane = planeOfTarget();
                plane->fillRow(run->y, x0, x1, run->pixel);
            });
    }
    heldCalls_.clear();
    heldPoints_.clear();
}

void RasterDevice::paintHeldCalls()
{
    paintHeld();
    holding_ = false;
}

namespace {

RasterDevice* RasterDeviceOf(HDC dc)
{
    DeviceContext* context = DeviceContexts().find(dc);
    return context ? dynamic_cast<RasterDevice*>(&context->device()) : nullptr;
}

}  // namespace

LastFirstDrawing::LastFirstDrawing(HDC dc) : dc_(dc)
{
    RasterDevice* device = RasterDeviceOf(dc);
    holds_ = device && !device->holdingCalls();
    if (holds_) device->holdCalls();
}

LastFirstDrawing::~LastFirstDrawing()
{
    // Looked up again: a context deleted meanwhile has no device to paint.
    if (RasterDevice* device = holds_ ? RasterDeviceOf(dc_) : nullptr) device->paintHeldCalls();
}

}  // namespace gdi
