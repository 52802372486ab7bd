// Playing a recording back: into a raster context it gives the pixels of the
// direct drawing; it cleans up after itself; into SVG it gives a picture of
// the recording's size.

#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>

#include "platform/gdi/gdi_diagnostics.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile/metafile_dump.h"
#include "platform/gdi/metafile/metafile_records.h"
#include "tests/gdi/metafile_stream.h"
#include "tests/gdi/canvas.h"
#include "tests/gdi/scene.h"

using gdi_test::Canvas;

namespace {

HMETAFILE RecordScene()
{
    const HDC dc = CreateMetaFile(nullptr);
    gdi_test::DrawScene(dc);
    return CloseMetaFile(dc);
}

TEST(PlayMetaFile, GivesThePixelsOfTheDirectDrawing)
{
    Canvas direct(64, 48);
    gdi_test::DrawScene(direct.dc());
    Canvas played(64, 48);
    const HMETAFILE metafile = RecordScene();
    ASSERT_TRUE(PlayMetaFile(played.dc(), metafile));
    EXPECT_EQ(played.image(), direct.image());
    // The scene is not trivially blank.
    EXPECT_NE(direct.picture().find('?'), std::string::npos);
    DeleteMetaFile(metafile);
}

TEST(PlayMetaFile, ASavedAndReadBackRecordingPlaysTheSame)
{
    const HMETAFILE metafile = RecordScene();
    const HMETAFILE reread = SetMetaFileBytes(GetPlaceableMetaFileBytes(metafile));
    Canvas first(64, 48), second(64, 48);
    PlayMetaFile(first.dc(), metafile);
    PlayMetaFile(second.dc(), reread);
    EXPECT_EQ(first.image(), second.image());
    DeleteMetaFile(metafile);
    DeleteMetaFile(reread);
}

TEST(PlayMetaFile, DeletesWhatItCreatedAndGivesTheContextItsStateBack)
{
    const HMETAFILE metafile = RecordScene();
    Canvas canvas(64, 48);
    const HPEN pen = CreatePen(PS_SOLID, 0, gdi_test::kOtherColor);
    const HBRUSH brush = CreateSolidBrush(gdi_test::kBrushColor);
    SelectObject(canvas.dc(), pen);
    SelectObject(canvas.dc(), brush);
    const std::size_t live = GdiLiveObjectCount();

    PlayMetaFile(canvas.dc(), metafile);
    EXPECT_EQ(GdiLiveObjectCount(), live);
    EXPECT_EQ(SelectObject(canvas.dc(), pen), pen);
    EXPECT_EQ(SelectObject(canvas.dc(), brush), brush);
    // The clip is gone again: a corner outside the scene's regions paints.
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    Rectangle(canvas.dc(), 0, 0, 2, 2);
    EXPECT_EQ(canvas.image().pixel(0, 0), qRgb(255, 0, 0));

    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteMetaFile(metafile);
}

TEST(PlayMetaFile, IntoARecordingCopiesTheDrawingCalls)
{
    const HMETAFILE metafile = RecordScene();
    const HDC copyDc = CreateMetaFile(nullptr);
    PlayMetaFile(copyDc, metafile);
    const HMETAFILE copy = CloseMetaFile(copyDc);
    const std::string original = DescribeMetaFile(metafile);
    const std::string copied = DescribeMetaFile(copy);
    // The copy adds only the selections that give the context its state back.
    EXPECT_EQ(copied.substr(0, original.size()), original);
    DeleteMetaFile(metafile);
    DeleteMetaFile(copy);
}

// Two clips one after the other without a reset, then the reset: a
// recording holds them as saved states, and plays back as drawn.
void DrawClipsInARow(HDC dc)
{
    const HBRUSH red = CreateSolidBrush(gdi_test::kBrushColor);
    const HBRUSH blue = CreateSolidBrush(gdi_test::kOtherColor);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, red);
    for (const RECT clip : {RECT{2, 2, 8, 6}, RECT{6, 4, 12, 9}}) {
        const HRGN region = CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom);
        SelectClipRgn(dc, region);
        DeleteObject(region);
        Rectangle(dc, 0, 0, 14, 10);
        SelectObject(dc, blue);
    }
    const HRGN whole = CreateRectRgn(0, 0, 32000, 32000);
    SelectClipRgn(dc, whole);
    DeleteObject(whole);
    Rectangle(dc, 12, 8, 14, 10);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
    DeleteObject(blue);
}

TEST(PlayMetaFile, ClipsInARowAndTheResetPlayAsDrawn)
{
    Canvas direct(14, 10);
    DrawClipsInARow(direct.dc());
    const HDC dc = CreateMetaFile(nullptr);
    DrawClipsInARow(dc);
    const HMETAFILE metafile = CloseMetaFile(dc);
    Canvas played(14, 10);
    PlayMetaFile(played.dc(), metafile);
    DeleteMetaFile(metafile);
    const char* expected =
        "..............\n"
        "..............\n"
        "..oooooo......\n"
        "..oooooo......\n"
        "..oooo++++++..\n"
        "..oooo++++++..\n"
        "......++++++..\n"
        "......++++++..\n"
        "......++++++++\n"
        "............++\n";
    EXPECT_EQ(direct.picture(), expected);
    EXPECT_EQ(played.picture(), expected);
}

TEST(PlayMetaFile, NarrowsTheClipCumulativelyAndRestoresAStateByNumber)
{
    using namespace gdi::wmf;
    // Clips narrowed cumulatively and a state restored by its number, as
    // another program may write them.
    const HMETAFILE metafile = SetMetaFileBytes(BytesFromWords(gdi_test::MetafileWords({
        {META_CREATEBRUSHINDIRECT, {0, 0x00FF, 0x0000, 0}},  // red, slot 0
        {META_SELECTOBJECT, {0}},
        {META_CREATEPENINDIRECT, {5, 0, 0, 0, 0}},  // null pen, slot 1
        {META_SELECTOBJECT, {1}},
        {META_SAVEDC, {}},
        {META_INTERSECTCLIPRECT, {8, 8, 2, 2}},  // (2, 2, 8, 8)
        {META_SAVEDC, {}},
        {META_INTERSECTCLIPRECT, {10, 10, 0, 5}},  // (5, 0, 10, 10): leaves (5, 2, 8, 8)
        {META_RECTANGLE, {10, 10, 0, 0}},
        {META_RESTOREDC, {1}},  // the state before the first save: no clip
        {META_RESTOREDC, {0xFFFF}},  // no state left: passed over
        {META_RECTANGLE, {10, 10, 9, 9}},
    })));
    ASSERT_TRUE(metafile);
    Canvas canvas(10, 10);
    PlayMetaFile(canvas.dc(), metafile);
    DeleteMetaFile(metafile);
    EXPECT_EQ(canvas.picture(),
              "..........\n"
              "..........\n"
              ".....ooo..\n"
              ".....ooo..\n"
              ".....ooo..\n"
              ".....ooo..\n"
              ".....ooo..\n"
              ".....ooo..\n"
              "..........\n"
              ".........o\n");
}

TEST(SvgDevice, APlayedBackRecordingIsAnSvgOfTheRecordingsSizeWithTheSameColours)
{
    const HMETAFILE metafile = RecordScene();
    const QByteArray svg = RenderMetaFileToSvg(metafile);
    DeleteMetaFile(metafile);
    ASSERT_FALSE(svg.isEmpty());
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 64 48\""));
    EXPECT_TRUE(svg.contains("width=\"64px\" height=\"48px\"")) << svg.left(600).toStdString();

    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    Canvas direct(64, 48);
    gdi_test::DrawScene(direct.dc());
    // Inside each shape, away from edges, vector and raster agree; the
    // middle of the star is open in alternate mode in both.
    for (QPoint inside : {QPoint(60, 2), QPoint(8, 30), QPoint(28, 6), QPoint(20, 20), QPoint(50, 34)}) {
        SCOPED_TRACE(testing::Message() << inside.x() << "," << inside.y());
        EXPECT_EQ(image.pixel(inside), direct.image().pixel(inside));
    }
}

}  // namespace
