#pragma once
// The clipboard, shared with every program on the desktop. The program puts
// a bitmap (CF_BITMAP) and a metafile picture (CF_METAFILEPICT) on it; other
// programs see the bitmap as image/png (and the image formats the desktop
// adds), the picture as a placeable Windows Metafile under the names office
// suites look for, and as SVG with its physical size.
//
// One copy: OpenClipboard, EmptyClipboard, SetClipboardData for each format,
// CloseClipboard. What was placed is offered to the desktop when the
// clipboard is closed; the program then owns the desktop's clipboard and
// serves it for as long as it runs or until another program copies.

#include "platform/kernel/global_memory.h"
#include "platform/user/user_types.h"

#include <cstdint>

constexpr uint16_t CF_BITMAP = 2;
constexpr uint16_t CF_METAFILEPICT = 3;

// Mapping mode of a metafile picture whose extents give its proportions.
constexpr int16_t MM_ISOTROPIC = 7;

// The 8-byte block behind CF_METAFILEPICT, fields in this order.
struct METAFILEPICT {
    int16_t mm = 0;     // mapping mode
    int16_t xExt = 0;   // the picture's width in device units
    int16_t yExt = 0;   // its height
    uint16_t hMF = 0;   // the metafile's handle (HMETAFILE value)
};
static_assert(sizeof(METAFILEPICT) == 8);

// Fails while another window of the program has the clipboard open.
// Opening it again from the window that has it open succeeds.
bool OpenClipboard(HWND window);
// Takes the clipboard away from whoever owned it (another program too) and
// frees what it held. Only while the program has the clipboard open.
bool EmptyClipboard();
// Hands the bitmap (CF_BITMAP), or the movable block of a METAFILEPICT
// (CF_METAFILEPICT), over to the clipboard, which frees it, and the
// picture's metafile, when the clipboard is emptied again. Only between
// EmptyClipboard and CloseClipboard; false (and nothing is taken over) for
// a format that does not fit the data or a handle that names nothing.
bool SetClipboardData(uint16_t format, HBITMAP bitmap);
bool SetClipboardData(uint16_t format, HGLOBAL metafilePicture);
// Offers what was placed to the desktop (nothing placed: the desktop's
// clipboard stays empty).
bool CloseClipboard();

// What the program's clipboard holds while the desktop's clipboard is still
// the program's: the bitmap's handle value or the picture's block; 0 for a
// format it does not hold, or once another program has copied.
uint16_t GetClipboardData(uint16_t format);
bool IsClipboardFormatAvailable(uint16_t format);

namespace user {
// Closes and empties the clipboard: the state before the first copy.
void ResetClipboard();
}  // namespace user
