/*
 * Turns shapes into the operators of a PDF page and appends them to the buffer PdfFile keeps. Each
 * shape first goes through prepare(), which brings clip, colours, width and join up to date, then
 * writes its path and ends it with a painting operator; colour and clip changes may not stand
 * inside a path, so that order is fixed. The remembered state must match what the operators
 * written so far have set, or a needed change would be left out.
 */
#include "platform/gdi/pdf/pdf_content.h"

#include "platform/gdi/vector/number_text.h"

namespace gdi::pdf {

namespace {

constexpr double kPointsPerInch = 72;

// The Bézier control distance of a quarter ellipse, per unit of radius.
constexpr double kQuarterArc = 0.5522847498;

// Three decimals tell every 8-bit channel apart.
void AppendChannel(std::string& out, unsigned channel)
{
    if (channel == 0 || channel == 255) {
        out += channel ? '1' : '0';
        return;
    }
    // Rounded up: readers that round and readers that cut off both get the
    // channel back.
    const unsigned thousandths = (channel * 1000 + 254) / 255;
    // Channel 51 gives 200 thousandths, ".200", cut to ".2"; channel 1 gives 4, ".004". Channels 1
    // to 254 give 4 to 997, so three digits are enough and the loop below meets a non-zero digit
    // before the point.
    char digits[5] = {'.', char('0' + thousandths / 100), char('0' + thousandths / 10 % 10),
                      char('0' + thousandths % 10), 0};
    std::size_t length = 4;
    while (digits[length - 1] == '0') --length;
    out.append(digits, length);
}

}  // namespace

PdfContent::PdfContent(ByteSink& sink, double width, double height, double unitsPerInch, std::string_view title)
    : file_(sink, width, height, title), out_(file_.content())
{
    // At 96 units to the inch the scale is 0.75, so y = 100 lands 75 points below the page's top.
    // The matrix is written outside any `q`, so it outlasts each `Q`.
    const double scale = kPointsPerInch / unitsPerInch;
    number(scale);
    out_ += " 0 0 ";
    number(-scale);
    out_ += " 0 ";
    number(height);
    out_ += " cm\n";
}

void PdfContent::number(double value) { vector::AppendNumber(out_, value); }

void PdfContent::numbers(std::span<const double> values)
{
    for (const double value : values) {
        number(value);
        out_ += ' ';
    }
}

void PdfContent::pair(double x, double y, const char* op)
{
    numbers({x, y});
    out_ += op;
    out_ += '\n';
}

// Needs at least one point; polygon() and polyline() check before calling.
void PdfContent::path(std::span<const vector::Point> points)
{
    pair(points[0].x, points[0].y, "m");
    for (std::size_t i = 1; i < points.size(); ++i) {
        pair(points[i].x, points[i].y, "l");
        // A stream may end inside a path: the page's streams are read as one sequence, and the cut
        // falls after a complete operator.
        if (i % 1024 == 0) added();
    }
}

void PdfContent::colour(COLORREF value, const char* op)
{
    AppendChannel(out_, GetRValue(value));
    out_ += ' ';
    AppendChannel(out_, GetGValue(value));
    out_ += ' ';
    AppendChannel(out_, GetBValue(value));
    out_ += ' ';
    out_ += op;
    out_ += '\n';
}

// Only notes the box. prepare() writes it with the next shape, so a clip replaced before anything
// is drawn leaves no trace.
void PdfContent::setClip(const std::optional<RECT>& box) { wantedClip_ = box; }

void PdfContent::prepare(const vector::Paint& paint)
{
    if (wantedClip_ != openClip_) {
        // A PDF clip can only shrink, so another box first needs `Q`, back to the unclipped state.
        // `Q` also brings back the colours, width and join from before the `q`, hence the resets;
        // `q` itself changes none of them.
        if (openClip_) {
            out_ += "Q\n";
            fill_.reset();
            stroke_.reset();
            width_.reset();
            join_.reset();
        }
        if (wantedClip_) {
            const RECT& box = *wantedClip_;
            out_ += "q\n";
            numbers({double(box.left), double(box.top), double(box.right - box.left), double(box.bottom - box.top)});
            out_ += "re W n\n";
        }
        openClip_ = wantedClip_;
    }
    if (paint.fill && paint.fill != fill_) {
        colour(*paint.fill, "rg");
        fill_ = paint.fill;
    }
    if (!paint.stroke) return;
    if (paint.stroke != stroke_) {
        colour(*paint.stroke, "RG");
        stroke_ = paint.stroke;
    }
    if (paint.strokeWidth != width_) {
        number(paint.strokeWidth);
        out_ += " w\n";
        width_ = paint.strokeWidth;
    }
    if (paint.join != join_) {
        out_ += paint.join == vector::Join::Round ? "1 j\n" : "0 j\n";
        join_ = paint.join;
    }
}

void PdfContent::paintPath(const vector::Paint& paint, bool evenOdd, bool closed)
{
    // `b` and `s` close the outline before stroking it. Filling closes a path by itself, so `f`
    // needs no closing form.
    if (paint.fill && paint.stroke)
        out_ += closed ? (evenOdd ? "b*\n" : "b\n") : (evenOdd ? "B*\n" : "B\n");
    else if (paint.fill)
        out_ += evenOdd ? "f*\n" : "f\n";
    else
        out_ += closed ? "s\n" : "S\n";
    added();
}

void PdfContent::rect(const vector::Paint& paint, const vector::BoxShape& box)
{
    prepare(paint);
    numbers({box.left, box.top, box.right - box.left, box.bottom - box.top});
    out_ += "re ";
    paintPath(paint, false, false);
}

void PdfContent::ellipse(const vector::Paint& paint, const vector::BoxShape& box)
{
    prepare(paint);
    const double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const double rx = (box.right - box.left) / 2, ry = (box.bottom - box.top) / 2;
    // For a box from (0, 0) to (100, 50), kx is about 27.6 and ky 13.8: the first quarter runs
    // from (0, 25) by (0, 11.2) and (22.4, 0) to (50, 0).
    const double kx = rx * kQuarterArc, ky = ry * kQuarterArc;
    pair(box.left, cy, "m");
    // Four quarters, each three points of a curve.
    const double curves[4][6] = {
        {box.left, cy - ky, cx - kx, box.top, cx, box.top},
        {cx + kx, box.top, box.right, cy - ky, box.right, cy},
        {box.right, cy + ky, cx + kx, box.bottom, cx, box.bottom},
        {cx - kx, box.bottom, box.left, cy + ky, box.left, cy},
    };
    for (const auto& curve : curves) {
        numbers(curve);
        out_ += "c\n";
    }
    out_ += "h ";
    paintPath(paint, false, false);
}

void PdfContent::polygon(const vector::Paint& paint, std::span<const vector::Point> corners)
{
    if (corners.empty()) return;
    prepare(paint);
    path(corners);
    paintPath(paint, true, true);
}

void PdfContent::polyline(const vector::Paint& paint, std::span<const vector::Point> points)
{
    if (points.size() < 2) return;
    prepare(paint);
    path(points);
    out_ += "S\n";
    added();
}

bool PdfContent::finish()
{
    // Balances the last `q`; forgetting the clip keeps a second call from adding another `Q`.
    if (openClip_) out_ += "Q\n";
    openClip_.reset();
    return file_.finish();
}

}  // namespace gdi::pdf
