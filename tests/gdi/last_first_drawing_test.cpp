// Drawing calls held and painted last one first: whatever the calls (every
// shape, pen width, overlap, clip, shapes reaching past the bitmap), the
// pixels must be those of drawing them in order; a copy or a fast path's
// direct pixels in between sees the calls before it painted; a recording
// gets its records one by one, unchanged.

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <random>
#include <vector>

#include "platform/gdi/direct_drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "tests/gdi/canvas.h"

namespace {

constexpr int16_t kWidth = 160, kHeight = 120;

// Colours a pixel apart from each other so that any pixel set by the wrong
// call shows.
COLORREF Colour(int k) { return RGB(40 * (k % 6), 70 * (k % 4), 25 * (k % 10)); }

struct Scene {
    const char* name;
    std::function<void(HDC)> draw;
};

void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

// Selects a new solid brush and pen, deleting the ones selected before
// (the stock ones are never deleted).
class Tools {
public:
    explicit Tools(HDC dc) : dc_(dc) {}
    ~Tools() { use(GetStockObject(WHITE_BRUSH), GetStockObject(BLACK_PEN)); }
    void brushAndPen(COLORREF brush, int penStyle, int penWidth, COLORREF pen)
    {
        use(CreateSolidBrush(brush), CreatePen(penStyle, penWidth, pen));
        owned_ = true;
    }
    void nullBrush(int penWidth, COLORREF pen)
    {
        use(CreateBrushIndirect(LOGBRUSH{BS_NULL, 0, 0}), CreatePen(PS_SOLID, penWidth, pen));
        owned_ = true;
    }

private:
    void use(HGDIOBJ brush, HGDIOBJ pen)
    {
        const HGDIOBJ oldBrush = SelectObject(dc_, brush);
        const HGDIOBJ oldPen = SelectObject(dc_, pen);
        if (owned_) {
            DeleteObject(oldBrush);
            DeleteObject(oldPen);
        }
        owned_ = false;
    }
    HDC dc_;
    bool owned_ = false;
};

// A pile of three-faced blocks, each a pixel above the one below, as a
// stacked bar draws them: front face, top face, side face.
void Pile(HDC dc)
{
    Tools tools(dc);
    for (int k = 0; k < 90; ++k) {
        const int16_t bottom = static_cast<int16_t>(110 - k), left = static_cast<int16_t>(k % 2 ? 14 : 10);
        const int16_t right = static_cast<int16_t>(left + 120), d = 30;
        tools.brushAndPen(Colour(k), PS_SOLID, 0, RGB(0, 0, 0));
        Rectangle(dc, left, static_cast<int16_t>(bottom - 1), static_cast<int16_t>(right - d + 1), static_cast<int16_t>(bottom + 1));
        tools.brushAndPen(Colour(k + 3), PS_SOLID, 0, RGB(0, 0, 0));
        const int16_t top = static_cast<int16_t>(bottom - 1);
        Polygon(dc, std::vector<POINT>{{left, top}, {int16_t(left + d), int16_t(top - d)}, {right, int16_t(top - d)},
                                       {int16_t(right - d), top}, {left, top}});
        Polygon(dc, std::vector<POINT>{{int16_t(right - d), top}, {right, int16_t(top - d)}, {right, int16_t(bottom - d)},
                                       {int16_t(right - d), bottom}, {int16_t(right - d), top}});
    }
}

// Shapes of every kind at random, in many colours and pens, some clipped,
// some reaching past the bitmap's edges.
void Assorted(HDC dc, unsigned seed)
{
    Tools tools(dc);
    std::mt19937 random(seed);
    const auto coordinate = [&](int low, int high) {
        return static_cast<int16_t>(low + static_cast<int>(random() % static_cast<unsigned>(high - low)));
    };
    for (int k = 0; k < 200; ++k) {
        const int pen = static_cast<int>(random() % 5);
        if (pen == 4)
            tools.nullBrush(3, Colour(k + 1));
        else
            tools.brushAndPen(Colour(k), pen == 0 ? PS_NULL : PS_SOLID, pen == 3 ? 5 : pen - 1,
                              pen == 2 ? Colour(k) : Colour(k + 2));
        if (random() % 8 == 0) {
            const HRGN clip = CreateRectRgn(coordinate(-10, 80), coordinate(-10, 60), coordinate(80, 170),
                                            coordinate(60, 130));
            SelectClipRgn(dc, clip);
            DeleteObject(clip);
        } else if (random() % 8 == 0) {
            SelectClipRgn(dc, HRGN{});
        }
        const int16_t x = coordinate(-20, 170), y = coordinate(-20, 130);
        const int16_t w = coordinate(-40, 60), h = coordinate(-40, 60);
        switch (random() % 5) {
        case 0: Rectangle(dc, x, y, static_cast<int16_t>(x + w), static_cast<int16_t>(y + h)); break;
        case 1: Ellipse(dc, x, y, static_cast<int16_t>(x + w), static_cast<int16_t>(y + h)); break;
        case 2:
            Polygon(dc, std::vector<POINT>{{x, y}, {int16_t(x + w), int16_t(y + h / 3)}, {int16_t(x + w / 2), int16_t(y + h)},
                                           {int16_t(x + w), y}, {x, int16_t(y + h)}});
            break;
        case 3:
            Polyline(dc, std::vector<POINT>{{x, y}, {int16_t(x + w), int16_t(y + h)}, {int16_t(x - h), int16_t(y + w)}});
            break;
        default:
            MoveTo(dc, x, y);
            LineTo(dc, static_cast<int16_t>(x + w), static_cast<int16_t>(y + h));
        }
    }
    SelectClipRgn(dc, HRGN{});
}

// Calls before and after a copy into the bitmap and a fast path's write
// straight into its pixels: each must land over what the calls before it
// left, and under what the calls after it draw.
void WithCopyAndDirectPixels(HDC dc)
{
    Assorted(dc, 5);
    gdi_test::Canvas source(40, 30);
    Assorted(source.dc(), 6);
    BitBlt(dc, 20, 15, 40, 30, source.dc(), 0, 0, SRCCOPY);
    if (const std::optional<gdi::DirectPixels> pixels = gdi::DirectPixelsOf(dc))
        for (int y = 50; y < 70; ++y) *pixels->at(100, y) = gdi::PixelOf(RGB(1, 2, 3));
    Assorted(dc, 7);
}

std::vector<Scene> Scenes()
{
    return {{"PileOfBlocks", Pile},
            {"AssortedShapes", [](HDC dc) { Assorted(dc, 1); }},
            {"MoreAssortedShapes", [](HDC dc) { Assorted(dc, 2); }},
            {"CopyAndDirectPixelsBetween", WithCopyAndDirectPixels}};
}

class LastFirst : public testing::TestWithParam<Scene> {};

TEST_P(LastFirst, SetsThePixelsOfTheCallsInOrder)
{
    gdi_test::Canvas inOrder(kWidth, kHeight), lastFirst(kWidth, kHeight);
    GetParam().draw(inOrder.dc());
    {
        gdi::LastFirstDrawing held(lastFirst.dc());
        // An inner one leaves the painting to the outer one.
        gdi::LastFirstDrawing inner(lastFirst.dc());
        GetParam().draw(lastFirst.dc());
    }
    EXPECT_TRUE(inOrder.image() == lastFirst.image()) << "in order:\n"
                                                      << inOrder.picture() << "last first:\n"
                                                      << lastFirst.picture();
}

TEST_P(LastFirst, LeavesARecordingAsTheCallsMakeIt)
{
    const auto recorded = [&](bool held) {
        const HDC recording = CreateMetaFile(nullptr);
        {
            std::optional<gdi::LastFirstDrawing> lastFirst;
            if (held) lastFirst.emplace(recording);
            GetParam().draw(recording);
        }
        const HMETAFILE metafile = CloseMetaFile(recording);
        std::vector<uint8_t> bytes = GetMetaFileBytes(metafile);
        DeleteMetaFile(metafile);
        return bytes;
    };
    EXPECT_EQ(recorded(true), recorded(false));
}

INSTANTIATE_TEST_SUITE_P(Calls, LastFirst, testing::ValuesIn(Scenes()),
                         [](const testing::TestParamInfo<Scene>& tested) { return std::string(tested.param.name); });

}  // namespace
