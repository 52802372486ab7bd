#include "app/chart_pictures.h"

#include "document/document.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "render/draw_context.h"
#include "render/render_chart.h"

ChartBitmap::ChartBitmap(HDC reference, const RECT& client)
{
    memory_ = CreateCompatibleDC(reference);
    if (!memory_) return;
    bitmap_ = CreateCompatibleBitmap(reference, client.right, client.bottom);
    if (!bitmap_) {
        DeleteDC(memory_);
        memory_ = HDC{};
        return;
    }
    DrawContext.hdc = memory_;
    previous_ = SelectObject(memory_, bitmap_);
    RenderChart(layout, gridOptions, columns, client);
}

ChartBitmap::~ChartBitmap()
{
    if (const HBITMAP unclaimed = finish()) DeleteObject(unclaimed);
}

HBITMAP ChartBitmap::finish()
{
    if (memory_) {
        SelectObject(memory_, previous_);
        DeleteDC(memory_);
        memory_ = HDC{};
    }
    const HBITMAP bitmap = bitmap_;
    bitmap_ = HBITMAP{};
    return bitmap;
}

HMETAFILE RecordChartMetafile(const RECT& client, const char* fileName, std::error_code& error)
{
    const HDC recording = CreateMetaFile(fileName, error);
    DrawContext.hdc = recording;
    if (!recording) return HMETAFILE{};
    SetWindowExt(recording, client.right, client.bottom);
    DrawChartAsRecorded(recording, client);
    return CloseMetaFile(recording, error);
}

HMETAFILE RecordChartMetafile(const RECT& client, const char* fileName)
{
    std::error_code ignored;
    return RecordChartMetafile(client, fileName, ignored);
}

void DrawChartAsRecorded(HDC recording, const RECT& client)
{
    DrawContext.hdc = recording;
    DrawContext.recordingMetafile = 1;
    RenderChart(layout, gridOptions, columns, client);
    DrawContext.recordingMetafile = 0;
}
