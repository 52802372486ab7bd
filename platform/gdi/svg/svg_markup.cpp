/*
 * Streams shapes as SVG text through a buffer to a byte sink, sharing as much markup as it can
 * between neighbouring shapes. The open elements nest in one order: a clip group, a paint group
 * inside it, and a path inside that. A shape call first brings clip and paint up to date through
 * prepare(), then either appends to the open path or closes it and writes an element of its own.
 * The close functions work from the inside out, so the tags stay balanced. finish() must come
 * after the last shape, since it closes what is open and writes out the rest.
 */
#include "platform/gdi/svg/svg_markup.h"

#include "platform/gdi/vector/number_text.h"

namespace gdi::svg {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

// Two absent boxes count as the same and an absent one differs from a present one, so prepare()
// also notices a clip being set or removed.
bool SameBox(const std::optional<RECT>& a, const std::optional<RECT>& b)
{
    if (!a || !b) return !a && !b;
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

const char* JoinName(Join join)
{
    switch (join) {
    case Join::Miter: return nullptr;  // the SVG default
    case Join::Round: return "round";
    }
    return nullptr;
}

// True for a fill alone or a stroke alone. Such shapes can share one path because their painting
// order doesn't show; with both, a later shape's fill has to cover an earlier one's outline, which
// a shared path would paint last.
bool OneColour(const Paint& paint) { return paint.fill.has_value() != paint.stroke.has_value(); }

}  // namespace

SvgMarkup::SvgMarkup(ByteSink& sink, int width, int height) : sink_(sink)
{
    // The size is checked after text is appended, so the buffer runs a little past the limit; the
    // extra room takes that up without reallocating.
    buffer_.reserve(kBufferBytes + 1024);
    // Whole px: a reader's natural size is the picture's size exactly.
    const std::string size = std::to_string(width) + " " + std::to_string(height);
    buffer_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
               std::to_string(width) + "px\" height=\"" + std::to_string(height) + "px\" viewBox=\"0 0 " + size + "\"";
    // Polygons fill in alternate mode; edges fall on pixel borders and pixel
    // centres, so readers that honour crisp edges set the bitmap's pixels.
    buffer_ += " fill-rule=\"evenodd\" shape-rendering=\"crispEdges\">\n<title>Vantrel chart</title>\n";
}

// Only noted here: groups change at the next shape, so a clip replaced before anything is drawn
// leaves no markup.
void SvgMarkup::setClip(const std::optional<RECT>& box) { wantedClip_ = box; }

void SvgMarkup::closePath()
{
    if (pathOpen_) buffer_ += "\"/>\n";
    pathOpen_ = false;
}

void SvgMarkup::closePaint()
{
    closePath();
    if (openPaint_) buffer_ += "</g>\n";
    openPaint_.reset();
}

void SvgMarkup::closeClip()
{
    closePaint();
    if (openClip_) buffer_ += "</g>\n";
    openClip_.reset();
}

void SvgMarkup::prepare(const Paint& paint)
{
    // Clip before paint: closing the clip group also closes the paint group within it and resets
    // openPaint_, so the comparison below opens a fresh paint group inside the new clip.
    if (!SameBox(wantedClip_, openClip_)) {
        closeClip();
        if (wantedClip_) {
            const RECT& box = *wantedClip_;
            // Returning to the rectangle defined last, after drawing unclipped for instance,
            // reuses its id. Only that latest definition is remembered.
            if (!SameBox(wantedClip_, lastClipPath_)) {
                ++clipPaths_;
                lastClipPath_ = wantedClip_;
                buffer_ += "<clipPath id=\"c" + std::to_string(clipPaths_) + "\"><rect";
                attribute("x", box.left);
                attribute("y", box.top);
                attribute("width", box.right - box.left);
                attribute("height", box.bottom - box.top);
                buffer_ += "/></clipPath>\n";
            }
            buffer_ += "<g clip-path=\"url(#c" + std::to_string(clipPaths_) + ")\">\n";
            openClip_ = wantedClip_;
        }
    }
    // The path stays open here, so further parts can join it. Callers that write an element of
    // their own must call closePath() after this.
    if (openPaint_ && *openPaint_ == paint) return;
    closePaint();
    buffer_ += "<g fill=\"";
    if (paint.fill)
        color(*paint.fill);
    else
        buffer_ += "none";
    buffer_ += '"';
    if (paint.stroke) {
        buffer_ += " stroke=\"";
        color(*paint.stroke);
        buffer_ += '"';
        if (paint.strokeWidth != 1) attribute("stroke-width", paint.strokeWidth);
        if (const char* join = JoinName(paint.join)) {
            buffer_ += " stroke-linejoin=\"";
            buffer_ += join;
            buffer_ += '"';
        }
    }
    buffer_ += ">\n";
    openPaint_ = paint;
}

void SvgMarkup::preparePart(const Paint& paint)
{
    prepare(paint);
    if (pathOpen_) return;
    // Parts all run clockwise: where they overlap, the non-zero rule fills.
    buffer_ += "<path fill-rule=\"nonzero\" d=\"";
    pathOpen_ = true;
}

void SvgMarkup::rect(const Paint& paint, const vector::BoxShape& box)
{
    if (OneColour(paint)) {
        // Relative steps after the start: a box from (2, 3) to (10, 8) goes right 8, down 5 and
        // left 8, and z closes the left side.
        preparePart(paint);
        buffer_ += 'M';
        number(box.left);
        buffer_ += ' ';
        number(box.top);
        buffer_ += 'h';
        number(box.right - box.left);
        buffer_ += 'v';
        number(box.bottom - box.top);
        buffer_ += 'h';
        number(box.left - box.right);
        buffer_ += 'z';
        flushIfFull();
        return;
    }
    prepare(paint);
    closePath();
    buffer_ += "<rect";
    attribute("x", box.left);
    attribute("y", box.top);
    attribute("width", box.right - box.left);
    attribute("height", box.bottom - box.top);
    buffer_ += "/>\n";
    flushIfFull();
}

void SvgMarkup::ellipse(const Paint& paint, const vector::BoxShape& box)
{
    const double rx = (box.right - box.left) / 2, ry = (box.bottom - box.top) / 2;
    // A flat ellipse goes to the element form below, as SVG turns an arc with a zero radius into a
    // straight line.
    if (OneColour(paint) && rx > 0 && ry > 0) {
        // Two half arcs, clockwise, from the left end over the top and back.
        preparePart(paint);
        buffer_ += 'M';
        number(box.left);
        buffer_ += ' ';
        number((box.top + box.bottom) / 2);
        // SVG drops an arc that ends where it starts, so a full turn needs two. For a box 10 wide
        // the steps across are 10 and then -10.
        for (const double across : {box.right - box.left, box.left - box.right}) {
            buffer_ += 'a';
            number(rx);
            buffer_ += ' ';
            number(ry);
            buffer_ += " 0 1 1 ";
            number(across);
            buffer_ += " 0";
        }
        buffer_ += 'z';
        flushIfFull();
        return;
    }
    prepare(paint);
    closePath();
    buffer_ += "<ellipse";
    attribute("cx", (box.left + box.right) / 2);
    attribute("cy", (box.top + box.bottom) / 2);
    attribute("rx", (box.right - box.left) / 2);
    attribute("ry", (box.bottom - box.top) / 2);
    buffer_ += "/>\n";
    flushIfFull();
}

void SvgMarkup::polygon(const Paint& paint, std::span<const vector::Point> corners)
{
    prepare(paint);
    closePath();  // filled in alternate mode: a part of its own
    buffer_ += "<polygon points=\"";
    points(corners);
    buffer_ += "\"/>\n";
    flushIfFull();
}

// Coordinate pairs after the first one following M are implicit line steps. The path is left open
// without z, so the line isn't closed and the next part with the same paint and clip can follow in
// the same path.
void SvgMarkup::polyline(const Paint& paint, std::span<const vector::Point> line)
{
    preparePart(paint);
    buffer_ += 'M';
    points(line);
}

void SvgMarkup::points(std::span<const vector::Point> points)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) buffer_ += ' ';
        number(points[i].x);
        buffer_ += ',';
        number(points[i].y);
        flushIfFull();  // a long line goes out in pieces
    }
}

void SvgMarkup::number(double value) { vector::AppendNumber(buffer_, value); }

void SvgMarkup::attribute(const char* name, double value)
{
    buffer_ += ' ';
    buffer_ += name;
    buffer_ += "=\"";
    number(value);
    buffer_ += '"';
}

void SvgMarkup::color(COLORREF value)
{
    static constexpr char kHex[] = "0123456789abcdef";
    const unsigned channels[3] = {GetRValue(value), GetGValue(value), GetBValue(value)};
    buffer_ += '#';
    // A channel with two equal hex digits is a multiple of 17, so three of them fit the short
    // form: (255, 51, 0) gives #f30, while (255, 51, 1) needs #ff3301.
    const bool shortForm = channels[0] % 17 == 0 && channels[1] % 17 == 0 && channels[2] % 17 == 0;
    for (unsigned channel : channels) {
        if (shortForm) {
            buffer_ += kHex[channel / 17];
            continue;
        }
        buffer_ += kHex[channel >> 4];
        buffer_ += kHex[channel & 15];
    }
}

void SvgMarkup::flushIfFull()
{
    if (buffer_.size() < kBufferBytes) return;
    // The first failure is final: later text is dropped without another write, and clearing the
    // buffer regardless keeps memory bounded.
    if (!failed_ && !sink_.write(buffer_)) failed_ = true;
    buffer_.clear();
}

bool SvgMarkup::finish()
{
    // A repeated call returns the first result and doesn't write the closing tag twice.
    if (finished_) return !failed_;
    finished_ = true;
    closeClip();
    buffer_ += "</svg>\n";
    if (!failed_ && !sink_.write(buffer_)) failed_ = true;
    buffer_.clear();
    return !failed_;
}

}  // namespace gdi::svg
