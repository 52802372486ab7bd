// The SVG device context: small scenes drawn into a bitmap and into SVG,
// the SVG drawn by rsvg-convert, must set the same pixels (exactly where
// every edge is straight and lies on pixel borders or centres, within a
// pixel along slanted and curved edges); and a picture whose bytes cannot
// all be written is reported as failed.

#include "platform/gdi/gdi.h"
#include "platform/gdi/pdf/pdf_picture.h"
#include "platform/gdi/svg/svg_picture.h"
#include "tests/gdi/canvas.h"
#include "tests/support/outside_programs.h"
#include "tests/support/picture_agreement.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

namespace {

using gdi_test::Canvas;
using gdi_test::kBrushColor;
using gdi_test::kOtherColor;

constexpr int16_t kSize = 24;

struct SceneCase {
    const char* name;
    bool exact;  // every edge straight, on pixel borders or centres
    std::function<void(HDC)> draw;
};

// Selects a new pen (and the test brush) for the scene; the objects stay
// selected, as the metafile drawing leaves them.
void UsePen(HDC dc, int16_t width, COLORREF color = RGB(0, 0, 0))
{
    SelectObject(dc, CreatePen(PS_SOLID, width, color));
    SelectObject(dc, CreateSolidBrush(kBrushColor));
}

void Clip(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    const HRGN region = CreateRectRgn(left, top, right, bottom);
    SelectClipRgn(dc, region);
    DeleteObject(region);
}

const SceneCase kScenes[] = {
    {"thin frame", true, [](HDC dc) { UsePen(dc, 0); Rectangle(dc, 3, 4, 15, 12); }},
    {"frame three wide, corners reversed", true, [](HDC dc) { UsePen(dc, 3); Rectangle(dc, 18, 16, 4, 5); }},
    {"frame four wide", true, [](HDC dc) { UsePen(dc, 4); Rectangle(dc, 5, 5, 19, 17); }},
    {"frame that leaves no inside", true, [](HDC dc) { UsePen(dc, 5); Rectangle(dc, 8, 8, 12, 11); }},
    {"frame in the brush's colour", true, [](HDC dc) { UsePen(dc, 2, kBrushColor); Rectangle(dc, 6, 2, 9, 20); }},
    {"fill without a pen", true,
     [](HDC dc) {
         UsePen(dc, 0);
         SelectObject(dc, GetStockObject(NULL_PEN));
         Rectangle(dc, 2, 2, 7, 9);
     }},
    {"lines leave out their end point", true,
     [](HDC dc) {
         UsePen(dc, 0);
         MoveTo(dc, 2, 3);
         LineTo(dc, 20, 3);
         LineTo(dc, 20, 21);
         LineTo(dc, 4, 21);
         MoveTo(dc, 10, 18);
         LineTo(dc, 10, 8);
     }},
    {"wide lines", true,
     [](HDC dc) {
         UsePen(dc, 3, kOtherColor);
         MoveTo(dc, 2, 4);
         LineTo(dc, 20, 4);
         LineTo(dc, 20, 20);
     }},
    {"clip leaves out its right and bottom edge, then the whole device", true,
     [](HDC dc) {
         UsePen(dc, 0);
         Clip(dc, 5, 6, 13, 15);
         Rectangle(dc, 0, 0, 24, 24);
         Clip(dc, 0, 0, 32000, 32000);
         SelectObject(dc, CreateSolidBrush(kOtherColor));
         Rectangle(dc, 14, 16, 22, 22);
     }},
    {"polyline", false,
     [](HDC dc) {
         UsePen(dc, 0);
         const POINT zigzag[] = {{2, 2}, {10, 12}, {18, 2}, {22, 20}};
         Polyline(dc, zigzag, 4);
     }},
    {"diagonal lines", false,
     [](HDC dc) {
         UsePen(dc, 0);
         MoveTo(dc, 1, 1);
         LineTo(dc, 22, 9);
         MoveTo(dc, 20, 22);
         LineTo(dc, 3, 5);
     }},
    {"ellipses, thin and wide", false,
     [](HDC dc) {
         UsePen(dc, 0);
         Ellipse(dc, 2, 2, 13, 10);
         UsePen(dc, 3, kOtherColor);
         Ellipse(dc, 6, 9, 22, 22);
     }},
    {"star in alternate mode", false,
     [](HDC dc) {
         UsePen(dc, 0);
         const POINT star[] = {{2, 15}, {22, 15}, {6, 23}, {12, 2}, {18, 23}};
         Polygon(dc, star, 5);
     }},
    {"clipped polygon, wide outline", false,
     [](HDC dc) {
         UsePen(dc, 2, kOtherColor);
         Clip(dc, 4, 4, 18, 16);
         const POINT diamond[] = {{11, 1}, {22, 11}, {11, 21}, {1, 11}};
         Polygon(dc, diamond, 4);
     }},
};

// The scene's SVG, drawn by rsvg-convert at its physical size.
QImage DrawnByRsvg(const SceneCase& scene, const TemporaryFolder& folder)
{
    std::string svg;
    gdi::StringSink sink(svg);
    const HDC dc = CreateSvgDC(sink, kSize, kSize);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 0, 0, kSize, kSize);
    scene.draw(dc);
    EXPECT_TRUE(CloseSvgDC(dc));
    const std::string input = folder.Write("scene.svg", svg);
    const std::string output = (folder.path() / "scene.png").string();
    if (RunShell("rsvg-convert -o " + ShellQuoted(output) + " " + ShellQuoted(input)) != 0) return QImage();
    return QImage(QString::fromStdString(output)).convertToFormat(QImage::Format_RGB32);
}

TEST(SvgDevice, RsvgSetsThePixelsTheBitmapSets)
{
    if (!ProgramInstalled("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin)";
    const TemporaryFolder folder;
    for (const SceneCase& scene : kScenes) {
        Canvas bitmap(kSize, kSize);
        scene.draw(bitmap.dc());
        const QImage ours = bitmap.image().convertToFormat(QImage::Format_RGB32);
        const QImage theirs = DrawnByRsvg(scene, folder);
        ASSERT_EQ(theirs.size(), ours.size()) << scene.name;
        if (scene.exact) {
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    ASSERT_EQ(theirs.pixel(x, y), ours.pixel(x, y)) << scene.name << " at " << x << "," << y;
        } else {
            EXPECT_LE(PixelsWithoutSameColourNearby(ours, theirs, ours.rect()), 4) << scene.name;
        }
    }
}

// The SVG and PDF file contexts write into a file that takes no bytes.
TEST(VectorPictureFiles, AWriteThatFailsFailsThePicture)
{
    const struct {
        const char* name;
        std::function<HDC()> create;
        std::function<bool(HDC)> close;
    } cases[] = {
        {"svg", [] { return CreateSvgFileDC("/dev/full", 640, 480); }, CloseSvgDC},
        {"pdf", [] { return CreatePdfFileDC("/dev/full", 640, 480, "Chart"); }, ClosePdfDC},
    };
    for (const auto& c : cases) {
        const HDC dc = c.create();
        ASSERT_TRUE(dc) << c.name;
        for (int16_t x = 0; x < 600; ++x) Rectangle(dc, x, 0, x + 2, 400);
        errno = 0;
        EXPECT_FALSE(c.close(dc)) << c.name;
        EXPECT_NE(errno, 0) << c.name;
    }
    EXPECT_FALSE(CloseSvgDC(CreateCompatibleDC(HDC{}))) << "a memory context is no SVG context";
}

}  // namespace
