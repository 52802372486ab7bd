/*
 * Draws the chart off screen by pointing the shared DrawContext.hdc at a memory context or a
 * metafile recording and then calling RenderChart on the document's layout and columns. A bitmap
 * is drawn in the ChartBitmap constructor and released once through finish(), while both recording
 * overloads meet in RecordChart.
 */
#include "app/chart_pictures.h"

#include "chart/render_chart.h"
#include "document/document.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "render/draw_context.h"

ChartBitmap::ChartBitmap(HDC reference, const RECT& client)
{
    memory_ = CreateCompatibleDC(reference);
    if (!memory_) return;
    bitmap_ = CreateCompatibleBitmap(reference, client.right, client.bottom);
    if (!bitmap_) {
        DeleteDC(memory_);
        // finish() takes a non-null memory_ as a context still to be restored and deleted, so a
        // deleted one must not stay here.
        memory_ = HDC{};
        return;
    }
    DrawContext.hdc = memory_;
    previous_ = SelectObject(memory_, bitmap_);
    RenderChart(layout, gridOptions, columns, client);
}

ChartBitmap::~ChartBitmap()
{
    // Null once the caller has taken the bitmap, so it is not deleted twice.
    if (const HBITMAP unclaimed = finish()) DeleteObject(unclaimed);
}

HBITMAP ChartBitmap::finish()
{
    if (memory_) {
        // GDI cannot delete a bitmap while it is selected into a context.
        SelectObject(memory_, previous_);
        DeleteDC(memory_);
        memory_ = HDC{};
    }
    const HBITMAP bitmap = bitmap_;
    bitmap_ = HBITMAP{};
    return bitmap;
}

namespace {

HMETAFILE RecordChart(const RECT& client, HDC recording, std::error_code& error)
{
    DrawContext.hdc = recording;
    if (!recording) return HMETAFILE{};
    SetWindowExt(recording, client.right, client.bottom);
    DrawChartAsRecorded(recording, client);
    return CloseMetaFile(recording, error);
}

}  // namespace

HMETAFILE RecordChartMetafile(const RECT& client, int descriptor, std::error_code& error)
{
    return RecordChart(client, CreateMetaFileOnDescriptor(descriptor, error), error);
}

HMETAFILE RecordChartMetafile(const RECT& client)
{
    std::error_code ignored;
    return RecordChart(client, CreateMetaFile(nullptr, ignored), ignored);
}

void DrawChartAsRecorded(HDC recording, const RECT& client)
{
    DrawContext.hdc = recording;
    DrawContext.recordingMetafile = 1;
    RenderChart(layout, gridOptions, columns, client);
    // Left at 1, the flag would make later drawing to the screen or a bitmap skip selecting its
    // objects back.
    DrawContext.recordingMetafile = 0;
}
