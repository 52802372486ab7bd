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

#include <cstring>
#include <string>

namespace {

// The chart in a memory bitmap compatible with the window's context, placed
// while it is still selected. A bitmap the clipboard does not take is freed
// here.
void CopyBitmap(HDC windowDC, const RECT& client)
{
    ChartBitmap chart(windowDC, client);
    if (!chart) return;
    const bool placed = SetClipboardData(CF_BITMAP, chart.bitmap());
    const HBITMAP bitmap = chart.finish();
    if (!placed) DeleteObject(bitmap);
}

// The recording in an 8-byte METAFILEPICT block. A recording or block the
// clipboard does not get is freed here, so a failure leaks nothing.
void CopyMetafilePicture(const RECT& client)
{
    const HMETAFILE metafile = RecordChartMetafile(client);
    if (!metafile) return;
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

}  // namespace

void CopyChart(HWND window, uint16_t commandId, const RECT& client)
{
    if (!OpenClipboard(window)) {
        MessageBox(window, std::string(kClipboardInUse).c_str(), kAppCaption, MB_ICONERROR);
        return;
    }
    EmptyClipboard();
    SetCursor(LoadCursor(HINSTANCE{}, IDC_WAIT));
    // Without the window's context neither format is made.
    if (const HDC windowDC = GetDC(window)) {
        if (copyBitmap != 0) CopyBitmap(windowDC, client);
        ReleaseDC(window, windowDC);
        if (copyMetafile != 0) CopyMetafilePicture(client);
    }
    SetCursor(LoadCursor(HINSTANCE{}, IDC_ARROW));
    CloseClipboard();

    if (commandId == command::CopyAndEmpty) {
        // The column blocks and the Scope menu's items stay as they are.
        layout.columnCount = 0;
        InvalidateRect(window, &client, false);
    }
}
