#include "options/chart_option_previews.h"

#include "bars/bar_chart.h"
#include "options/chart_options_scope.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "render/draw_context.h"
#include "render/line_chart.h"
#include "render/point_chart.h"
#include "render/preview_line.h"

namespace {

constexpr COLORREF kRed = 0x000000FF;
constexpr COLORREF kGreen = 0x0000FF00;

// The dialog's device context as the drawing context for one preview; the
// style routines' keyboard polls do nothing meanwhile (the dialog is modal).
class PreviewDrawing {
public:
    explicit PreviewDrawing(HWND dialog) : dialog_(dialog), dc_(GetDC(dialog))
    {
        if (!dc_) return;
        DrawContext.hdc = dc_;
        DrawContext.pollKeyboard = 0;
    }
    ~PreviewDrawing()
    {
        if (!dc_) return;
        ReleaseDC(dialog_, dc_);
        DrawContext.pollKeyboard = 1;
    }
    PreviewDrawing(const PreviewDrawing&) = delete;
    PreviewDrawing& operator=(const PreviewDrawing&) = delete;

    HDC dc() const { return dc_; }

private:
    HWND dialog_;
    HDC dc_;
};

// The white strip under the point and line previews, with the red brush and
// pen selected for the style routines; the destructor puts the old objects
// back and deletes the red ones.
class RedOnWhite {
public:
    explicit RedOnWhite(HDC dc) : dc_(dc)
    {
        oldBrush_ = SelectObject(dc, HBRUSH(GetStockObject(WHITE_BRUSH)));
        oldPen_ = SelectObject(dc, HPEN(GetStockObject(NULL_PEN)));
        Rectangle(dc, 10, 240, 331, 321);
        DrawContext.brush = CreateSolidBrush(kRed);
        DrawContext.pen = CreatePen(PS_SOLID, 1, kRed);
        SelectObject(dc, DrawContext.brush);
        SelectObject(dc, DrawContext.pen);
    }
    ~RedOnWhite()
    {
        SelectObject(dc_, oldBrush_);
        SelectObject(dc_, oldPen_);
        DeleteObject(DrawContext.pen);
        DeleteObject(DrawContext.brush);
    }
    RedOnWhite(const RedOnWhite&) = delete;
    RedOnWhite& operator=(const RedOnWhite&) = delete;

private:
    HDC dc_;
    HBRUSH oldBrush_;
    HPEN oldPen_;
};

struct ShadedBrushes {
    explicit ShadedBrushes(COLORREF color)
    {
        DrawContext.brush = CreateSolidBrush(color);
        DrawContext.lightBrush = CreateSolidBrush(LighterShade(color));
        DrawContext.darkBrush = CreateSolidBrush(DarkerShade(color));
    }
    ~ShadedBrushes()
    {
        DeleteObject(DrawContext.brush);
        DeleteObject(DrawContext.lightBrush);
        DeleteObject(DrawContext.darkBrush);
    }
    ShadedBrushes(const ShadedBrushes&) = delete;
    ShadedBrushes& operator=(const ShadedBrushes&) = delete;
};

// One bar of the bar preview in its own colour; the brush it replaces is
// selected back before its brushes go.
void DrawShadedBar(HDC dc, COLORREF color, int16_t style, RECT bar)
{
    const ShadedBrushes brushes(color);
    const HBRUSH kept = SelectObject(dc, DrawContext.brush);
    if (StyleFitsKind(style, ChartKind::Bar)) DrawBarStyle(style, bar.left, bar.top, bar.right, bar.bottom);
    SelectObject(dc, kept);
}

}  // namespace

void DrawPointPreview(HWND dialog, int16_t style, int16_t markerSize)
{
    const PreviewDrawing drawing(dialog);
    if (!drawing.dc()) return;
    const RedOnWhite objects(drawing.dc());
    if (!StyleFitsKind(style, ChartKind::Point) || markerSize <= 0) return;
    for (int16_t x = 20; x < 320; x = static_cast<int16_t>(x + markerSize / 2 + markerSize))
        DrawPointStyle(style, x, 290, markerSize);
}

void DrawLinePreview(HWND dialog, int16_t style, int16_t thickness)
{
    const PreviewDrawing drawing(dialog);
    if (!drawing.dc()) return;
    const RedOnWhite objects(drawing.dc());
    if (!StyleFitsKind(style, ChartKind::Line)) return;
    DrawPreviewLine(style, thickness);
}

void DrawBarPreview(HWND dialog, int16_t style)
{
    const PreviewDrawing drawing(dialog);
    const HDC dc = drawing.dc();
    if (!dc) return;
    DrawContext.pen = HPEN(GetStockObject(BLACK_PEN));
    const HPEN oldPen = SelectObject(dc, DrawContext.pen);
    const HBRUSH oldBrush = SelectObject(dc, HBRUSH(GetStockObject(WHITE_BRUSH)));
    Rectangle(dc, 235, 95, 335, 195);
    // Both bars stand on the base line 185; the preview does not show the
    // bar width, and the random styles go on with the chart's sequence.
    DrawShadedBar(dc, kRed, style, RECT{240, 135, 280, 185});
    DrawShadedBar(dc, kGreen, style, RECT{290, 115, 330, 185});
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}
