#pragma once
// The content of a PDF page as the shapes come: rectangles, paths, fills and
// strokes in RGB, each clip a saved state cut to its box (`q ... re W n`,
// ended by `Q`). Coordinates are device units, set on the page by one
// transformation at the start: `unitsPerInch` units to the inch, y down
// from the top. Colours and widths are written only when they change. Pure
// C++.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gdi/pdf/pdf_file.h"
#include "platform/gdi/vector/shape_writer.h"

namespace gdi::pdf {

class PdfContent final : public vector::ShapeWriter {
public:
    // A page of `width` x `height` points.
    PdfContent(ByteSink& sink, double width, double height, double unitsPerInch, std::string_view title);

    void setClip(const std::optional<RECT>& box) override;
    void rect(const vector::Paint& paint, const vector::BoxShape& box) override;
    void ellipse(const vector::Paint& paint, const vector::BoxShape& box) override;
    void polygon(const vector::Paint& paint, std::span<const vector::Point> corners) override;
    void polyline(const vector::Paint& paint, std::span<const vector::Point> points) override;
    bool finish() override;

private:
    // Sets the clip wanted and the paint's colours, width and join.
    void prepare(const vector::Paint& paint);
    void number(double value);
    // Each value and a space after it.
    void numbers(std::span<const double> values);
    void numbers(std::initializer_list<double> values) { numbers(std::span(values.begin(), values.size())); }
    void pair(double x, double y, const char* op);
    // The points as a path from the first (`m`) along the rest (`l`), sent
    // on in pieces so a long outline is never held whole.
    void path(std::span<const vector::Point> points);
    void colour(COLORREF value, const char* op);
    // Ends the path with the operator that paints it as `paint` says; the
    // even-odd forms for polygons.
    void paintPath(const vector::Paint& paint, bool evenOdd, bool closed);
    void added() { file_.contentAdded(); }

    PdfFile file_;
    std::string& out_;
    std::optional<RECT> wantedClip_;
    std::optional<RECT> openClip_;
    // What the graphics state holds now; none: not known (after Q).
    std::optional<COLORREF> fill_, stroke_;
    std::optional<int> width_;
    std::optional<vector::Join> join_;
};

}  // namespace gdi::pdf
