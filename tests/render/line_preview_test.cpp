// The three-segment preview line of the line options dialog at thickness 8
// (rows 1 to 3 of a four-row series), one frozen call stream per style. Each
// stream was checked against a drawing of it before it was frozen.

#include "render/line_chart.h"
#include "render/preview_line.h"

#include "tests/render/render_test_support.h"

namespace {

using namespace render_test;

struct PreviewCase {
    int16_t style;
    std::string drawn;  // what the style routines record, after the preview's own objects
};

void PrintTo(const PreviewCase& preview, std::ostream* out) { *out << LineStyleName(preview.style); }

class LinePreview : public RenderTest, public testing::WithParamInterface<PreviewCase> {};

// Draws the preview as the dialog does: its own red brush and pen selected,
// seriesRowCount 4, and each segment with the row of its end.
std::string PreviewRecorded(int16_t style, int16_t thickness)
{
    const HBRUSH brush = CreateSolidBrush(0x000000FF);
    const HPEN pen = CreatePen(PS_SOLID, 1, 0x000000FF);
    const std::string dump = Recorded([&] {
        SelectObject(DrawContext.hdc, brush);
        SelectObject(DrawContext.hdc, pen);
        DrawPreviewLine(style, thickness);
    });
    DeleteObject(pen);
    DeleteObject(brush);
    return dump;
}

TEST_P(LinePreview, DrawsThisStreamAtThicknessEight)
{
    const std::string objects = JoinLines({
        "CREATEBRUSHINDIRECT style=0 color=0x000000FF hatch=0",
        "SELECTOBJECT 0",
        "CREATEPENINDIRECT style=0 width=1,1 color=0x000000FF",
        "SELECTOBJECT 1",
    });
    EXPECT_EQ(PreviewRecorded(GetParam().style, 8), objects + GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, LinePreview, testing::Values(
    // Simple Line: square ends, round joints at rows 1 and 2
    PreviewCase{0, JoinLines({
                        "ELLIPSE 117 307 124 314",
                        "POLYGON 19,263 119,313 121,307 21,257 19,263",
                        "ELLIPSE 217 267 224 274",
                        "POLYGON 121,313 221,273 219,267 119,307 121,313",
                        "POLYGON 220,273 320,253 320,247 220,267 220,273",
                    })},
    // Arrow on End: joints at both ends of inner segments, the head on the last segment
    PreviewCase{1, JoinLines({
                        "ELLIPSE 117 307 124 314",
                        "POLYGON 19,263 119,313 121,307 21,257 19,263",
                        "ELLIPSE 217 267 224 274",
                        "ELLIPSE 117 307 124 314",
                        "POLYGON 121,313 221,273 219,267 119,307 121,313",
                        "ELLIPSE 217 267 224 274",
                        "POLYGON 220,273 220,267 304,251 304,248 320,250 304,260 304,257 220,273",
                    })},
    // Arrow at Start: the head on the first segment, pointing back at the line's start
    PreviewCase{2, JoinLines({
                        "ELLIPSE 117 307 124 314",
                        "POLYGON 121,307 119,313 34,271 33,274 20,260 37,262 36,265 121,307",
                        "ELLIPSE 217 267 224 274",
                        "POLYGON 121,313 221,273 219,267 119,307 121,313",
                        "POLYGON 220,273 320,253 320,247 220,267 220,273",
                    })},
    // Arrow on Both Ends: heads on the first and the last segment
    PreviewCase{3, JoinLines({
                        "ELLIPSE 117 307 124 314",
                        "POLYGON 121,307 119,313 34,271 33,274 20,260 37,262 36,265 121,307",
                        "ELLIPSE 217 267 224 274",
                        "POLYGON 121,313 221,273 219,267 119,307 121,313",
                        "POLYGON 220,273 220,267 304,251 304,248 320,250 304,260 304,257 220,273",
                    })},
    // Connected Arrows: three arrows outlined in the stock black pen, no joints
    PreviewCase{4, JoinLines({
                        "CREATEPENINDIRECT style=0 width=0,0 color=0x00000000",
                        "SELECTOBJECT 2",
                        "POLYGON 19,263 21,257 106,299 107,296 120,310 103,308 104,305 19,263",
                        "SELECTOBJECT 2",
                        "POLYGON 121,313 119,307 204,273 203,270 220,270 207,282 206,279 121,313",
                        "SELECTOBJECT 2",
                        "POLYGON 220,273 220,267 304,251 304,248 320,250 304,260 304,257 220,273",
                    })},
    // Thin to Thick - Round End: 4->6, 6->9, 9->12 with a cap after every segment: the thick end is round
    PreviewCase{5, JoinLines({
                        "ELLIPSE 118 308 123 313",
                        "POLYGON 20,261 119,312 121,308 20,259 20,261",
                        "ELLIPSE 217 267 224 274",
                        "POLYGON 121,312 221,273 219,267 119,308 121,312",
                        "ELLIPSE 315 245 326 256",
                        "POLYGON 220,273 321,255 319,245 220,267 220,273",
                    })},
    // Thick to Thin - Round End: 12->9, 9->6, 6->4, a cap at the start and after every segment
    PreviewCase{6, JoinLines({
                        "ELLIPSE 117 307 124 314",
                        "ELLIPSE 15 255 26 266",
                        "POLYGON 18,265 119,313 121,307 22,255 18,265",
                        "ELLIPSE 218 268 223 273",
                        "POLYGON 121,313 221,272 219,268 119,307 121,313",
                        "ELLIPSE 319 249 322 252",
                        "POLYGON 220,272 320,251 320,249 220,268 220,272",
                    })},
    // Thin to Thick - Square End: as Thin to Thick - Round End without the cap at the thick end
    PreviewCase{7, JoinLines({
                        "ELLIPSE 118 308 123 313",
                        "POLYGON 20,261 119,312 121,308 20,259 20,261",
                        "ELLIPSE 217 267 224 274",
                        "POLYGON 121,312 221,273 219,267 119,308 121,312",
                        "POLYGON 220,273 321,255 319,245 220,267 220,273",
                    })},
    // Thick to Thin - Square End: as Thick to Thin - Round End without the cap at the thick start
    PreviewCase{8, JoinLines({
                        "ELLIPSE 117 307 124 314",
                        "POLYGON 18,265 119,313 121,307 22,255 18,265",
                        "ELLIPSE 218 268 223 273",
                        "POLYGON 121,313 221,272 219,268 119,307 121,313",
                        "ELLIPSE 319 249 322 252",
                        "POLYGON 220,272 320,251 320,249 220,268 220,272",
                    })},
    // Diamonds: one black-outlined diamond per segment
    PreviewCase{9, JoinLines({
                        "CREATEPENINDIRECT style=0 width=0,0 color=0x00000000",
                        "SELECTOBJECT 2",
                        "POLYGON 20,260 69,288 120,310 71,282 20,260",
                        "SELECTOBJECT 2",
                        "POLYGON 120,310 171,293 220,270 169,287 120,310",
                        "SELECTOBJECT 2",
                        "POLYGON 220,270 270,263 320,250 270,257 220,270",
                    })}));

}  // namespace
