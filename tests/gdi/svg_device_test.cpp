// The SVG and PDF device contexts: small scenes drawn into a bitmap and
// into SVG and PDF, the SVG drawn by rsvg-convert and the PDF by pdftoppm,
// must set the same pixels (exactly where every edge is straight and lies
// on pixel borders or centres, within a pixel along slanted and curved
// edges); and a picture whose bytes cannot all be written is reported as
// failed.

#include "platform/gdi/gdi.h"
#include "platform/gdi/vector_pictures.h"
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
    // A run of LineTo calls is drawn with the pen and clip of each call.
    {"a line that goes on with another pen", true,
     [](HDC dc) {
         UsePen(dc, 0);
         MoveTo(dc, 2, 3);
         LineTo(dc, 20, 3);
         UsePen(dc, 3, kOtherColor);
         LineTo(dc, 20, 21);
         UsePen(dc, 0, kOtherColor);
         LineTo(dc, 4, 21);
     }},
    {"a line that goes on into a clip and out of it", true,
     [](HDC dc) {
         UsePen(dc, 0);
         MoveTo(dc, 2, 3);
         LineTo(dc, 20, 3);
         Clip(dc, 0, 8, 24, 16);
         LineTo(dc, 20, 21);
         SelectClipRgn(dc, HRGN{});
         LineTo(dc, 4, 21);
     }},
    {"a clip given up for no region and taken again", true,
     [](HDC dc) {
         UsePen(dc, 0);
         Clip(dc, 4, 4, 12, 12);
         Rectangle(dc, 2, 2, 22, 22);
         SelectClipRgn(dc, HRGN{});
         Rectangle(dc, 14, 14, 20, 20);
         Clip(dc, 4, 4, 12, 12);
         SelectObject(dc, CreateSolidBrush(kOtherColor));
         Rectangle(dc, 8, 0, 24, 10);
     }},
    {"clipped polygon, wide outline", false,
     [](HDC dc) {
         UsePen(dc, 2, kOtherColor);
         Clip(dc, 4, 4, 18, 16);
         const POINT diamond[] = {{11, 1}, {22, 11}, {11, 21}, {1, 11}};
         Polygon(dc, diamond, 4);
     }},
};

// A white picture, then the scene.
void DrawOnWhite(HDC dc, const SceneCase& scene)
{
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 0, 0, kSize, kSize);
    scene.draw(dc);
}

// The scene's SVG, drawn by rsvg-convert at its physical size.
QImage DrawnByRsvg(const SceneCase& scene, const TemporaryFolder& folder)
{
    std::string svg;
    gdi::StringSink sink(svg);
    const HDC dc = CreateSvgDC(sink, kSize, kSize);
    DrawOnWhite(dc, scene);
    EXPECT_TRUE(ClosePictureDC(dc));
    const std::string input = folder.Write("scene.svg", svg);
    const std::string output = (folder.path() / "scene.png").string();
    if (RunShell("rsvg-convert -o " + ShellQuoted(output) + " " + ShellQuoted(input)) != 0) return QImage();
    return QImage(QString::fromStdString(output)).convertToFormat(QImage::Format_RGB32);
}

// The scene's PDF page, drawn by pdftoppm without smoothing at five times
// its resolution and read at our pixels' centres.
QImage DrawnByPdftoppm(const SceneCase& scene, const TemporaryFolder& folder)
{
    constexpr int kSamples = 5;
    const std::string pdf = (folder.path() / "scene.pdf").string();
    const HDC dc = CreatePdfFileDC(pdf.c_str(), kSize, kSize, "Scene");
    DrawOnWhite(dc, scene);
    EXPECT_TRUE(ClosePictureDC(dc));
    const std::string output = (folder.path() / "scene").string();
    if (RunShell("pdftoppm -r " + std::to_string(96 * kSamples) + " -aa no -aaVector no -singlefile -png " +
                 ShellQuoted(pdf) + " " + ShellQuoted(output)) != 0)
        return QImage();
    return SampledAtPixelCentres(QImage(QString::fromStdString(output + ".png")), kSamples);
}

// Readers of crisp SVG set exactly our pixels where the scene's edges are
// straight; a PDF reader sampling at pixel centres may leave out a centre
// that lies on a shape's edge (the flat end of a wide line), so a PDF is
// held to the looser rule in every scene.
enum class Reader { Crisp, Sampling };

void ExpectTheBitmapsPixels(const SceneCase& scene, const QImage& theirs, const char* reader, Reader kind)
{
    Canvas bitmap(kSize, kSize);
    scene.draw(bitmap.dc());
    const QImage ours = bitmap.image().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = theirs.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), ours.size()) << scene.name << " by " << reader;
    if (scene.exact && kind == Reader::Crisp) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                ASSERT_EQ(drawn.pixel(x, y), ours.pixel(x, y))
                    << scene.name << " by " << reader << " at " << x << "," << y;
    } else {
        EXPECT_LE(PixelsWithoutSameColourNearby(ours, drawn, ours.rect()), 4) << scene.name << " by " << reader;
    }
}

TEST(SvgDevice, RsvgSetsThePixelsTheBitmapSets)
{
    if (!ProgramInstalled("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin)";
    const TemporaryFolder folder;
    for (const SceneCase& scene : kScenes) ExpectTheBitmapsPixels(scene, DrawnByRsvg(scene, folder), "rsvg", Reader::Crisp);
}

TEST(PdfDevice, PdftoppmSetsThePixelsTheBitmapSets)
{
    if (!ProgramInstalled("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed (Debian package poppler-utils)";
    const TemporaryFolder folder;
    for (const SceneCase& scene : kScenes)
        ExpectTheBitmapsPixels(scene, DrawnByPdftoppm(scene, folder), "pdftoppm", Reader::Sampling);
}

// The SVG and PDF file contexts write into a file that takes no bytes: the
// close fails and says why, as the system said it.
TEST(VectorPictureFiles, AWriteThatFailsFailsThePicture)
{
    const struct {
        const char* name;
        std::function<HDC()> create;
        std::function<bool(HDC, std::error_code&)> close;
    } cases[] = {
        {"svg", [] { return CreateSvgFileDC("/dev/full", 640, 480); },
         [](HDC dc, std::error_code& error) { return ClosePictureDC(dc, error); }},
        {"pdf", [] { return CreatePdfFileDC("/dev/full", 640, 480, "Chart"); },
         [](HDC dc, std::error_code& error) { return ClosePictureDC(dc, error); }},
    };
    for (const auto& c : cases) {
        const HDC dc = c.create();
        ASSERT_TRUE(dc) << c.name;
        for (int16_t x = 0; x < 600; ++x) Rectangle(dc, x, 0, x + 2, 400);
        std::error_code error;
        EXPECT_FALSE(c.close(dc, error)) << c.name;
        EXPECT_EQ(error, std::error_code(ENOSPC, std::system_category())) << c.name;
    }
    EXPECT_FALSE(ClosePictureDC(CreateCompatibleDC(HDC{}))) << "a memory context is no SVG context";
}

}  // namespace
