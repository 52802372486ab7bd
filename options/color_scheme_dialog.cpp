/*
 * Lists the loaded colour schemes, paints a sample of the selected one into the dialog, and writes
 * the choice to currentScheme on OK or a double click. Until then the choice lives in the list box
 * alone, and SelectedScheme reads it back for both painting and storing. A change of selection
 * paints nothing itself: it invalidates the preview rectangle, and the WM_PAINT that follows draws
 * the new colours.
 */
#include "options/color_scheme_dialog.h"

#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_buttons.h"
#include "platform/user/dialog_controls.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "resources/dialog_ids.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

namespace id = color_scheme_id;

constexpr size_t kListNameSize = 80;

// Deletes every '&', moving the rest forward; the character after a deleted
// one is then skipped, so "&&" shows as one '&'.
void RemoveAmpersands(std::array<char, kListNameSize>& name)
{
    // Stopping one short of the array size leaves room for the NUL that the move below carries
    // along.
    size_t length = strnlen(name.data(), name.size() - 1);
    // "A&&B" has length 4: at j = 1 the first '&' goes, leaving "A&B" with length 3, and j = 2
    // then looks at 'B', so the second '&' stays.
    for (size_t j = 0; j < length; ++j) {
        if (name[j] != '&') continue;
        std::memmove(&name[j], &name[j + 1], length - j);  // with the NUL
        --length;
    }
}

void ListSchemes(HWND dialog)
{
    // Rows are added in table order, because SelectedScheme uses the row number as the index into
    // SchemeTable. A list box that sorts its rows would pair names with the wrong colours.
    for (int16_t i = 0; i < schemeCount && i < kMaxSchemes; ++i) {
        std::array<char, kListNameSize> name{};
        const ColorScheme& scheme = SchemeTable[static_cast<size_t>(i)];
        // The length is bounded because the stored name may fill its array without a NUL. The
        // zeroed buffer supplies the terminator, which needs scheme.name to be shorter than
        // kListNameSize.
        std::memcpy(name.data(), scheme.name, strnlen(scheme.name, sizeof scheme.name));
        RemoveAmpersands(name);
        SendDlgItemMessage(dialog, id::SchemeList, LB_ADDSTRING, 0, name.data());
    }
    SendDlgItemMessage(dialog, id::SchemeList, LB_SETCURSEL, static_cast<WPARAM>(currentScheme), 0);
}

// The selected table index, or -1 when the list has none (no scheme loaded).
int16_t SelectedScheme(HWND dialog)
{
    const LRESULT selected = SendDlgItemMessage(dialog, id::SchemeList, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives a negative value when no row is selected, which fails the first test.
    return selected >= 0 && selected < schemeCount ? static_cast<int16_t>(selected) : int16_t{-1};
}

// One sample bar: an index into the scheme's colors and its box in client pixels. Rectangle leaves
// out the right and bottom edge, so a bar ending at x 261 and the next one starting there touch
// without overlapping.
struct SchemeBar {
    int colorIndex;
    RECT box;
};

// Four series bars standing on the bottom of the plot area.
constexpr std::array<SchemeBar, 4> kPreviewBars{{
    {3, {235, 200, 261, 286}},
    {4, {261, 220, 287, 286}},
    {5, {287, 190, 313, 286}},
    {6, {313, 195, 340, 286}},
}};

// Selects a new solid brush of that colour and deletes the brush it replaces.
void SwapBrush(HDC dc, COLORREF color) { DeleteObject(SelectObject(dc, CreateSolidBrush(color))); }

void DrawSchemePreview(HWND dialog)
{
    const int16_t selected = SelectedScheme(dialog);
    if (selected < 0) return;
    const HDC dc = GetDC(dialog);
    if (!dc) return;
    const COLORREF* c = SchemeTable[static_cast<size_t>(selected)].colors;

    const HPEN oldPen = SelectObject(dc, HPEN(GetStockObject(BLACK_PEN)));
    // The context's own brush is taken out here with a plain SelectObject and kept. SwapBrush
    // would delete it, so it serves just for the later changes.
    const HBRUSH oldBrush = SelectObject(dc, CreateSolidBrush(c[0]));
    const RECT& frame = kSchemePreviewRect;
    Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);  // the chart, outlined

    SelectObject(dc, HPEN(GetStockObject(NULL_PEN)));
    SwapBrush(dc, c[1]);
    Rectangle(dc, 235, 180, 340, 286);  // the plot area, without outline

    SelectObject(dc, HPEN(GetStockObject(BLACK_PEN)));
    for (const SchemeBar& bar : kPreviewBars) {
        SwapBrush(dc, c[bar.colorIndex]);
        Rectangle(dc, bar.box.left, bar.box.top, bar.box.right, bar.box.bottom);
    }
    // Putting the first brush back hands out the last bar's brush, which is then deleted. The pens
    // are stock objects and need no deletion.
    DeleteObject(SelectObject(dc, oldBrush));
    SelectObject(dc, oldPen);
    ReleaseDC(dialog, dc);
}

void StoreChosenScheme(HWND dialog)
{
    if (const int16_t selected = SelectedScheme(dialog); selected >= 0) currentScheme = selected;
}

// The double-click route to the same result as OK: store first, then end the dialog with 1.
int16_t ChooseScheme(HWND dialog)
{
    StoreChosenScheme(dialog);
    EndDialog(dialog, 1);
    return 1;
}

int16_t ListNotification(HWND dialog, uint16_t code)
{
    if (code == LBN_SELCHANGE) {
        // No background erase is needed, since the preview's outer rectangle fills this whole area
        // again.
        InvalidateRect(dialog, &kSchemePreviewRect, false);
        return 1;
    }
    if (code == LBN_DBLCLK) return ChooseScheme(dialog);
    return 1;
}

}  // namespace

int16_t COLORSCHEMEDLG(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: ListSchemes(dialog); return 0;
    case WM_PAINT: DrawSchemePreview(dialog); return 0;
    case WM_COMMAND:
        // wParam is the bare control id here; the notification code comes in the high word of
        // lParam.
        if (wParam == id::SchemeList) return ListNotification(dialog, HIWORD(lParam));
        break;
    default: break;
    }
    return AnswerDialogButtons(dialog, message, wParam, {dialog_id::Ok, dialog_id::Cancel}, [dialog] {
               StoreChosenScheme(dialog);
               return true;
           }).value_or(0);
}
