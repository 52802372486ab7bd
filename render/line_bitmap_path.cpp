#include "render/line_bitmap_path.h"

#include "document/color_schemes.h"
#include "document/column_blocks.h"
#include "platform/gdi/direct_drawing.h"
#include "platform/kernel/parallel_work.h"
#include "render/draw_context.h"
#include "render/fast_drawing.h"
#include "render/line_chart.h"
#include "render/line_shapes.h"
#include "render/line_walk.h"
#include "render/poll_for_abort.h"
#include "render/render_state.h"
#include "render/value_mapping.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using gdi::raster::BackToFrontColumns;
using gdi::raster::ColumnStamp;

// One column of a batch, walked.
struct ThickLinePainter::WalkedLine {
    int16_t index = 0;
    int16_t thickness = 0;  // 0: a hair line, one-pixel lines
    int16_t style = 0;
    bool simple = true;  // a Simple Line: its joints and quadrilaterals, or a hair line
    int reach = 0;       // how far its shapes reach beyond their points
    uint32_t pixel = 0;
    const ColumnStamp* joint = nullptr;
    // Another style's joints: their stamps by diameter from firstDiameter
    // on, nullptr where one must be worked out where it is.
    int16_t firstDiameter = 0;
    std::vector<const ColumnStamp*> joints;
    const float* values = nullptr;
    int32_t rows = 0;
    std::vector<POINT> points;      // the joined points, in row order
    std::vector<int16_t> rowsOf;    // the row of each point (another style's only)
    bool jointAtEnd = false;    // the last segment is not the line's last row's, so it has a joint
    bool fits = false;          // every shape's y keeps to 16 bits
};

// The joint of lines of one thickness as a stamp, or none where the joints
// must be worked out where they are.
struct ThickLinePainter::JointStamps {
    std::map<int16_t, std::optional<ColumnStamp>> byThickness;
};

// The painters of the bands of pixel columns, one a thread.
struct ThickLinePainter::Painters {
    std::vector<BackToFrontColumns> bands;
};

const ColumnStamp* ThickLinePainter::jointStamp(int16_t thickness)
{
    auto& stamps = jointStamps_->byThickness;
    auto found = stamps.find(thickness);
    if (found == stamps.end()) {
        const RECT box = JointBox(0, 0, thickness);
        // A box whose corners come out of order (the smallest joints) is
        // worked out where it is.
        found = stamps
                    .emplace(thickness, box.right > box.left && box.bottom > box.top
                                            ? ColumnStamp::FilledEllipse(box.right - box.left, box.bottom - box.top)
                                            : std::nullopt)
                    .first;
    }
    return found->second ? &*found->second : nullptr;
}

// The joints another style's segments may make are of its thickness or,
// tapered, from half of it to one and a half times it: all stamped before
// the threads start, which only read them.
void ThickLinePainter::stampJointsOf(WalkedLine& line)
{
    const int16_t thickness = line.thickness;
    line.firstDiameter = static_cast<int16_t>(thickness / 2);
    const int last = thickness / 2 + thickness;
    line.joints.clear();
    for (int d = line.firstDiameter; d <= last; ++d)
        line.joints.push_back(jointStamp(static_cast<int16_t>(d)));
}

namespace {

using WalkedLine = ThickLinePainter::WalkedLine;

// The narrowest band of pixel columns, and the fewest rows of a batch,
// worth a thread of their own: a typical chart's few thousand segments are
// drawn sooner than threads start.
constexpr int kNarrowestBand = 48;
constexpr int64_t kFewestRowsAThread = 20000;

bool IsLineColumn(const DataColumn& column)
{
    return column.dataType == 0 && column.chartKind == ChartKind::Line;
}


// How far the shapes of a Simple Line segment reach beyond its two points,
// any way.
int Reach(int16_t thickness) { return thickness / 2 + 1; }

// Whether every shape of a line whose points lie from lowest to highest
// (in x or in y) keeps to 16 bits: a Simple Line's shapes reaching `reach`
// beyond them, or another style's, whose corners are sums and differences
// of points and must keep to half the range so that none of those wraps.
bool FitsSixteenBits(int32_t lowest, int32_t highest, int reach, bool simple)
{
    if (simple)
        return lowest - reach >= INT16_MIN && highest + reach <= INT16_MAX;
    return lowest - reach >= INT16_MIN / 2 && highest + reach <= INT16_MAX / 2;
}

// The thickness of a column drawn into pixels, 0 for a hair line, whose x
// keep to 16 bits (so that its points are in x order), and whose shapes do
// (a Simple Line's joints stamped); nothing for a column drawn otherwise.
// (Whether a thick line's y fit is known only from the values; a hair
// line's one-pixel lines join any two points.)
std::optional<int16_t> FastLineThickness(const PlotLayout& plot, const DataColumn& column, ThickLinePainter& storage)
{
    if (!IsLineColumn(column) || plot.rowCount < 2)
        return std::nullopt;
    const int16_t thickness = LineThickness(column.lineWidth, plot.width);
    // A hair line whatever its style, as RenderLineColumn draws it.
    const bool hair = thickness == 0;
    if (!hair && thickness < kThinnestShapedLine)
        return std::nullopt;
    const bool simple = hair || DrawsAsSimpleLine(column.style);
    if (!hair && simple && !storage.jointStamp(thickness))
        return std::nullopt;
    const int reach = hair ? 0 : simple ? Reach(thickness) : ShapeReach(column.style, thickness);
    const int32_t first = RowPosition(plot, 0);
    const int32_t last = RowPosition(plot, plot.rowCount - 1);
    if (!FitsSixteenBits(std::min(first, last), std::max(first, last), reach, simple))
        return std::nullopt;
    return thickness;
}

// The segments DrawSegments draws, as the points they join, and whether
// every shape's y fits 16 bits.
void WalkLine(const PlotLayout& plot, WalkedLine& line)
{
    line.points.clear();
    line.rowsOf.clear();
    int16_t row = 0;
    WalkSegments(
        plot, line.values,
        [&row](int16_t r) {
            row = r;
            return true;
        },
        [&](int16_t x1, int16_t y1, int16_t x2, int16_t y2, SegmentPosition position) {
            if (line.points.empty()) {
                line.points.push_back(POINT{x1, y1});
                if (!line.simple)
                    line.rowsOf.push_back(0);
            }
            line.points.push_back(POINT{x2, y2});
            if (!line.simple)
                line.rowsOf.push_back(row);
            line.jointAtEnd = position != LastSegment;
        });
    if (line.thickness == 0) {
        line.fits = true;
        return;
    }
    const auto [lowest, highest] = std::minmax_element(line.points.begin(), line.points.end(),
                                                       [](const POINT& a, const POINT& b) { return a.y < b.y; });
    line.fits = line.points.empty() || FitsSixteenBits(lowest->y, highest->y, line.reach, line.simple);
}

// The threads a batch of lines is walked and painted on.
int ThreadCount(std::span<const WalkedLine> lines)
{
    int64_t rows = 0;
    for (const WalkedLine& line : lines)
        rows += line.rows;
    return FastDrawingThreads(rows, kFewestRowsAThread);
}

// Walks the lines, a share of them on each thread.
void WalkLines(const PlotLayout& plot, std::span<WalkedLine> lines)
{
    const std::size_t parts = std::min(lines.size(), static_cast<std::size_t>(ThreadCount(lines)));
    RunInParallel(parts, [&](std::size_t part) {
        for (std::size_t k = part; k < lines.size(); k += parts)
            WalkLine(plot, lines[k]);
    });
}

// The first index in [low, high) where `before` no longer holds (it holds
// on a prefix).
template <class Before>
std::size_t FirstNotBefore(std::size_t low, std::size_t high, Before&& before)
{
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (before(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The segments [first, end) of a line whose x runs one way (`rising` or
// not) that can reach the band, a segment reaching `reach` pixels beyond
// its ends: found by halving, as the points are in x order.
struct SegmentRange {
    std::size_t first, end;
};
SegmentRange SegmentsReachingBand(const BackToFrontColumns& band, const std::vector<POINT>& points, int reach,
                                  bool rising)
{
    // Keys that rise along the line, and the band in keys.
    const auto key = [rising](const POINT& point) { return rising ? int{point.x} : -int{point.x}; };
    const int bandFirst = rising ? band.left() : 1 - band.right();
    const int bandEnd = rising ? band.right() : 1 - band.left();
    const std::size_t segments = points.size() - 1;
    const std::size_t first =
        FirstNotBefore(0, segments, [&](std::size_t i) { return key(points[i + 1]) + reach < bandFirst; });
    const std::size_t end =
        FirstNotBefore(first, segments, [&](std::size_t i) { return key(points[i]) - reach < bandEnd; });
    return {first, end};
}

// Adds the shapes of the line's segments that can reach the band to its
// layer: each segment's quadrilateral and, but after the line's last row,
// the joint at its end.
void AddLine(BackToFrontColumns& band, const WalkedLine& line, bool rising)
{
    const std::vector<POINT>& points = line.points;
    if (points.size() < 2)
        return;
    const int reach = Reach(line.thickness);
    const std::size_t segments = points.size() - 1;
    const SegmentRange reaching = SegmentsReachingBand(band, points, reach, rising);
    const std::size_t first = reaching.first;
    const std::size_t end = reaching.end;
    const RECT jointAtOrigin = JointBox(0, 0, line.thickness);
    for (std::size_t i = first; i < end; ++i) {
        const POINT a = points[i];
        const POINT b = points[i + 1];
        // Not even worked out where the later lines cover all it could reach.
        if (band.hidden(std::min(a.x, b.x) - reach, std::max(a.x, b.x) + reach, std::min(a.y, b.y) - reach,
                        std::max(a.y, b.y) + reach))
            continue;
        if (i + 1 < segments || line.jointAtEnd)
            band.add(*line.joint, b.x + jointAtOrigin.left, b.y + jointAtOrigin.top);
        if (const std::optional<SegmentOffsetPair> offset = ThickSegmentOffset(a.x, a.y, b.x, b.y, line.thickness))
            band.addPolygon(QuadrilateralCorners(a.x, a.y, b.x, b.y, *offset, *offset));
    }
}

// Adds the one-pixel lines of a hair line's segments that can reach the band
// to its layer, each from its first point up to its second.
void AddHairLine(BackToFrontColumns& band, const WalkedLine& line, bool rising)
{
    const std::vector<POINT>& points = line.points;
    if (points.size() < 2)
        return;
    const SegmentRange reaching = SegmentsReachingBand(band, points, 0, rising);
    for (std::size_t i = reaching.first; i < reaching.end; ++i)
        band.addThinLine(points[i], points[i + 1]);
}

// The shapes of another style's segment as the band's layers take them:
// collected in the order the style makes them, then added last one first.
// Shapes without an outline all overwrite in the line's one colour, so they
// go into one layer, finished before an outlined shape (whose outline is a
// layer of its own over its fill) and at the end of the line. The line's
// pen draws nothing (thick lines are shapes), the black one a pixel wide.
class BandShapes final : public LineShapeTarget {
public:
    BandShapes(BackToFrontColumns& band, const WalkedLine& line) : band_(band), line_(line) {}

    void startSegment()
    {
        shapes_.clear();
        corners_.clear();
        outlined_ = false;
    }
    void joint(int16_t x, int16_t y, int16_t d) override
    {
        corners_.push_back(POINT{x, y});
        shapes_.push_back(Shape{Shape::Kind::Joint, outlined_, d, corners_.size() - 1, 1});
    }
    void polygon(std::span<const POINT> corners) override
    {
        shapes_.push_back(Shape{Shape::Kind::Polygon, outlined_, 0, corners_.size(), corners.size()});
        corners_.insert(corners_.end(), corners.begin(), corners.end());
    }
    void outlineInBlack() override { outlined_ = true; }
    void hairLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override
    {
        if (!outlined_)
            return;
        shapes_.push_back(Shape{Shape::Kind::HairLine, true, 0, corners_.size(), 2});
        corners_.push_back(POINT{x1, y1});
        corners_.push_back(POINT{x2, y2});
    }

    // Adds the segment's shapes, last first.
    void finishSegment()
    {
        for (std::size_t k = shapes_.size(); k-- > 0;)
            add(shapes_[k]);
    }
    void finishLine() { band_.finishLayer(line_.pixel); }

private:
    struct Shape {
        enum class Kind { Joint, Polygon, HairLine } kind;
        bool outlined;
        int16_t diameter;
        std::size_t first, count;  // its corners (a joint's centre) in corners_
    };

    std::span<const POINT> cornersOf(const Shape& shape) const
    {
        return std::span<const POINT>(corners_).subspan(shape.first, shape.count);
    }

    void add(const Shape& shape)
    {
        if (!shape.outlined) {
            addFill(shape);
            return;
        }
        // Its outline over its fill, each over what the earlier shapes left.
        const uint32_t black = gdi::PixelOf(RGB(0, 0, 0));
        band_.finishLayer(line_.pixel);
        if (shape.kind == Shape::Kind::HairLine) {
            const std::span<const POINT> ends = cornersOf(shape);
            band_.addThinLine(ends[0], ends[1]);
            band_.finishLayer(black);
            return;
        }
        if (shape.kind == Shape::Kind::Joint)
            band_.addEllipseOutline(JointBoxOf(shape));
        else
            band_.addPolygonOutline(cornersOf(shape));
        band_.finishLayer(black);
        addFill(shape);
        band_.finishLayer(line_.pixel);
    }

    gdi::raster::Box JointBoxOf(const Shape& shape) const
    {
        const POINT centre = corners_[shape.first];
        const RECT box = JointBox(centre.x, centre.y, shape.diameter);
        return gdi::raster::OrderedBox(box.left, box.top, box.right, box.bottom);
    }

    void addFill(const Shape& shape)
    {
        if (shape.kind == Shape::Kind::Polygon) {
            band_.addPolygon(cornersOf(shape));
            return;
        }
        const auto k = static_cast<std::size_t>(shape.diameter - line_.firstDiameter);
        const ColumnStamp* stamp =
            shape.diameter >= line_.firstDiameter && k < line_.joints.size() ? line_.joints[k] : nullptr;
        if (!stamp) {
            band_.addEllipse(JointBoxOf(shape));
            return;
        }
        const POINT centre = corners_[shape.first];
        const RECT origin = JointBox(0, 0, shape.diameter);
        band_.add(*stamp, centre.x + origin.left, centre.y + origin.top);
    }

    BackToFrontColumns& band_;
    const WalkedLine& line_;
    std::vector<Shape> shapes_;
    std::vector<POINT> corners_;
    bool outlined_ = false;
};

// Adds the shapes of another style's segments that can reach the band to
// its layers, the last segment first.
void AddShapedLine(BackToFrontColumns& band, const WalkedLine& line, bool rising)
{
    const std::vector<POINT>& points = line.points;
    if (points.size() < 2)
        return;
    const int reach = line.reach;
    const SegmentRange reaching = SegmentsReachingBand(band, points, reach, rising);
    const std::size_t first = reaching.first;
    const std::size_t end = reaching.end;
    BandShapes shapes(band, line);
    for (std::size_t i = end; i-- > first;) {
        const POINT a = points[i];
        const POINT b = points[i + 1];
        if (band.hidden(std::min(a.x, b.x) - reach, std::max(a.x, b.x) + reach + 1, std::min(a.y, b.y) - reach,
                        std::max(a.y, b.y) + reach + 1))
            continue;
        const int16_t row = line.rowsOf[i + 1];
        const auto rowCount = static_cast<int16_t>(line.rows);
        shapes.startSegment();
        LineStyleShapes(shapes, SegmentRows{row, rowCount}, line.style, a.x, a.y, b.x, b.y,
                        PositionOfRow(row, rowCount), line.thickness);
        shapes.finishSegment();
    }
    shapes.finishLine();
}

int BandCount(int columns, std::span<const WalkedLine> lines)
{
    if (FastDrawing.threads > 0)
        return std::min(FastDrawing.threads, columns);
    return std::clamp(columns / kNarrowestBand, 1, ThreadCount(lines));
}

// Paints the batch's lines last to first, each pixel once, in bands of
// pixel columns: each band owns its pixels, so the bands need no locks.
void PaintBackToFront(const PlotLayout& plot, std::span<const WalkedLine> lines,
                      std::vector<BackToFrontColumns>& painters)
{
    const std::optional<gdi::DirectPixels> pixels = gdi::DirectPixelsOf(DrawContext.hdc);
    if (!pixels)
        return;
    const gdi::raster::Box& visible = pixels->visible();
    const int columns = visible.right - visible.left;
    if (columns <= 0 || visible.bottom <= visible.top)
        return;
    const auto bands = static_cast<std::size_t>(BandCount(columns, lines));
    if (painters.size() < bands)
        painters.resize(bands);
    const bool rising = plot.width >= 0;
    RunInParallel(bands, [&](std::size_t k) {
        BackToFrontColumns& band = painters[k];
        const auto edge = [&](std::size_t j) {
            return visible.left + static_cast<int>(static_cast<int64_t>(columns) * static_cast<int64_t>(j) /
                                                   static_cast<int64_t>(bands));
        };
        band.start(*pixels, edge(k), edge(k + 1));
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            if (!line->simple) {
                AddShapedLine(band, *line, rising);
                continue;
            }
            if (line->thickness == 0)
                AddHairLine(band, *line, rising);
            else
                AddLine(band, *line, rising);
            band.finishLayer(line->pixel);
        }
    });
}

// What the renderer leaves in the shared drawing state after a line: a
// thick line's shapes have no outline, a hair line is its pen.
void LeaveStateOfLastLine(const PlotLayout& plot, const WalkedLine& line)
{
    const COLORREF color = seriesColor(line.index);
    DrawContext.logBrush = LOGBRUSH{BS_SOLID, color, 0};
    DrawContext.logPen = line.thickness == 0 ? LOGPEN{PS_SOLID, POINT{0, 0}, color} : LOGPEN{PS_NULL, POINT{0, 0}, 0};
    DrawContext.seriesRowCount = plot.rowCount;
    DrawContext.currentRow = static_cast<int16_t>(plot.rowCount - 1);
}

}  // namespace

int16_t ThickLinePainter::drawBatch(PlotLayout& plot, std::span<DataColumn> table, int16_t first, int16_t end)
{
    // Whole columns up to the batch size, at least one.
    std::vector<std::pair<int16_t, int16_t>> batch;  // column, thickness
    int64_t segments = 0;
    for (int16_t c = first; c < end; ++c) {
        const std::optional<int16_t> thickness = FastLineThickness(plot, table[static_cast<size_t>(c)], *this);
        if (!thickness || (!batch.empty() && segments + plot.rowCount - 1 > FastDrawing.lineSegmentsPerBatch))
            break;
        batch.emplace_back(c, *thickness);
        segments += plot.rowCount - 1;
    }
    const int16_t next = static_cast<int16_t>(first + static_cast<int16_t>(batch.size()));
    PollForAbort();
    // Each column locked as the driver locks it (a failed lock skips that
    // column alone), all held until the batch is drawn.
    std::vector<WalkedLine>& lines = lines_;
    lines.resize(std::max(lines.size(), batch.size()));
    std::size_t count = 0;
    int lockCount = 0;
    for (const auto& [c, thickness] : batch) {
        if (LockColumns(plot, table) != 0)
            continue;
        ++lockCount;
        LowerPositiveMinimum(plot);
        const DataColumn& column = table[static_cast<size_t>(c)];
        if (DrawContext.abortDrawing || !column.values)
            continue;
        WalkedLine& line = lines[count++];
        line.index = c;
        line.thickness = thickness;
        line.pixel = gdi::PixelOf(seriesColor(c));
        line.style = column.style;
        const bool hair = thickness == 0;
        line.simple = hair || DrawsAsSimpleLine(column.style);
        line.reach = hair ? 0 : line.simple ? Reach(thickness) : ShapeReach(column.style, thickness);
        line.joint = line.simple && !hair ? jointStamp(thickness) : nullptr;
        if (!line.simple)
            stampJointsOf(line);
        line.values = column.values;
        line.rows = plot.rowCount;
    }
    WalkLines(plot, std::span<WalkedLine>(lines.data(), count));
    // Runs of lines painted back to front; a line whose shapes wrap round
    // 16 bits is drawn with the calls between them, polling at its rows, and
    // the run after it is polled for as a batch of its own.
    std::size_t run = 0;
    for (std::size_t k = 0; k <= count; ++k) {
        if (k < count && lines[k].fits)
            continue;
        if (k > run) {
            if (run > 0)
                PollForAbort();
            if (DrawContext.abortDrawing)
                break;
            PaintBackToFront(plot, std::span<const WalkedLine>(lines.data() + run, k - run), painters_->bands);
            LeaveStateOfLastLine(plot, lines[k - 1]);
        }
        if (k < count)
            RenderLineColumn(plot, table[static_cast<size_t>(lines[k].index)], lines[k].index);
        if (DrawContext.abortDrawing)
            break;
        run = k + 1;
    }
    for (int k = 0; k < lockCount; ++k)
        UnlockColumns(plot, table);
    return next;
}

ThickLinePainter::ThickLinePainter()
    : jointStamps_(std::make_unique<JointStamps>()), painters_(std::make_unique<Painters>())
{
}
ThickLinePainter::~ThickLinePainter() = default;
ThickLinePainter::ThickLinePainter(ThickLinePainter&&) noexcept = default;
ThickLinePainter& ThickLinePainter::operator=(ThickLinePainter&&) noexcept = default;

int16_t ThickLinePainter::draw(PlotLayout& plot, std::span<DataColumn> table, int16_t first)
{
    const int16_t end = static_cast<int16_t>(
        std::min<size_t>(static_cast<size_t>(std::max<int16_t>(plot.columnCount, 0)), table.size()));
    if (first >= end || !FastLineThickness(plot, table[static_cast<size_t>(first)], *this) ||
        !gdi::DirectPixelsOf(DrawContext.hdc))
        return first;
    return drawBatch(plot, table, first, end);
}

int16_t DrawLineColumnsIntoPixels(PlotLayout& plot, std::span<DataColumn> table, int16_t first)
{
    return FastPathStorage.lines.draw(plot, table, first);
}
