#include "app/copy_chart.h"

#include "app/chart_pictures.h"
#include "app/command_ids.h"
#include "document/document.h"
#include "app/window_globals.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/clipboard.h"
#include "platform/user/message_box.h"
#include "platform/user/paint.h"
#include "platform/user/resource_loading.h"
#include "platform/user/window.h"
#include "render/draw_context.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace {

// The recording in an 8-byte METAFILEPICT block. A recording or block the
// clipboard does not get is freed here, so a failure leaks nothing.
void PlaceMetafilePicture(const RECT& client, HMETAFILE metafile)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    void* fields = block ? GlobalLock(block) : nullptr;
    if (!fields) {
        if (block) GlobalFree(block);
        DeleteMetaFile(metafile);
        return;
    }
    const METAFILEPICT picture{MM_ISOTROPIC, client.right, client.bottom, metafile.value};
    std::memcpy(fields, &picture, sizeof picture);
    GlobalUnlock(block);
    if (!SetClipboardData(CF_METAFILEPICT, block)) {
        GlobalFree(block);
        DeleteMetaFile(metafile);
    }
}

// The chart's pictures, drawn before the clipboard is touched. The bitmap
// stays selected in its memory context until it is placed.
struct ChartPictures {
    std::optional<ChartBitmap> bitmap;
    HMETAFILE metafile{};

    ~ChartPictures()
    {
        if (metafile) DeleteMetaFile(metafile);
    }

    // The bitmap and the recording onto the open clipboard; what it does not
    // take is freed.
    void place(const RECT& client)
    {
        if (bitmap && *bitmap) {
            const bool placed = SetClipboardData(CF_BITMAP, bitmap->bitmap());
            const HBITMAP handed = bitmap->finish();
            if (!placed) DeleteObject(handed);
        }
        if (metafile) PlaceMetafilePicture(client, std::exchange(metafile, HMETAFILE{}));
    }
};

}  // namespace

// A key press while the chart is drawn stops the drawing (as it stops a
// repaint): the pictures would be cut short, so none is placed and the
// clipboard keeps what it held. Only whole pictures replace it.
void CopyChart(HWND window, uint16_t commandId, const RECT& client)
{
    SetCursor(LoadCursor(HINSTANCE{}, IDC_WAIT));
    DrawContext.abortDrawing = 0;
    ChartPictures pictures;
    // Without the window's context neither format is made.
    const HDC windowDC = GetDC(window);
    if (windowDC) {
        if (copyBitmap != 0) pictures.bitmap.emplace(windowDC, client);
        ReleaseDC(window, windowDC);
        if (copyMetafile != 0 && !DrawContext.abortDrawing) pictures.metafile = RecordChartMetafile(client);
    }
    const bool stopped = DrawContext.abortDrawing != 0;
    DrawContext.abortDrawing = 0;
    if (stopped) {
        SetCursor(LoadCursor(HINSTANCE{}, IDC_ARROW));
        return;
    }
    if (!OpenClipboard(window)) {
        SetCursor(LoadCursor(HINSTANCE{}, IDC_ARROW));
        MessageBox(window, std::string(kClipboardInUse).c_str(), kAppCaption, MB_ICONERROR);
        return;
    }
    EmptyClipboard();
    pictures.place(client);
    SetCursor(LoadCursor(HINSTANCE{}, IDC_ARROW));
    CloseClipboard();

    if (commandId == command::CopyAndEmpty) {
        // The column blocks and the Scope menu's items stay as they are.
        layout.columnCount = 0;
        InvalidateRect(window, &client, false);
    }
}
