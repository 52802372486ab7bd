// The bar options dialog: the bar style and the bar width in percent.

#include "bars/bar_chart.h"
#include "options/chart_option_previews.h"
#include "options/chart_options_dialogs.h"
#include "options/chart_options_scope.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_buttons.h"
#include "platform/user/dialog_controls.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"
#include "resources/dialog_ids.h"

namespace {

namespace id = chart_options_id;

void ShowColumn(HWND dialog)
{
    // Names are added in style order until BarStyleName returns null; the list position then
    // serves as the style number, here and in SelectedStyle.
    for (int16_t n = 0; const char* name = BarStyleName(n); ++n)
        SendDlgItemMessage(dialog, id::BarStyleList, LB_ADDSTRING, 0, name);
    const DataColumn& shown = ShownColumn();
    SendDlgItemMessage(dialog, id::BarStyleList, LB_SETCURSEL, static_cast<WPARAM>(shown.style), 0);
    SetDlgItemInt(dialog, id::BarWidth, static_cast<uint16_t>(shown.barWidthPercent), false);
}

int16_t SelectedStyle(HWND dialog)
{
    return static_cast<int16_t>(SendDlgItemMessage(dialog, id::BarStyleList, LB_GETCURSEL, 0, 0));
}

// Only Simple Bars can draw below the zero line: with any negative value in
// the document, another style is refused and the dialog stays open.
bool StoreOrRefuse(HWND dialog)
{
    const int16_t style = SelectedStyle(dialog);
    // The test comes before either store, so a refusal leaves every column as it was. With a
    // minimum of -5, style 2 is refused and style 0 is accepted.
    if (style > 0 && layout.minValue < 0) {
        MessageBox(dialog, kNegativeBarsMessage, "Vantrel!", MB_OK);
        return false;
    }
    StoreStyleInScope(style);
    const int16_t width = GetDlgItemDecimal(dialog, id::BarWidth);
    ForEachColumnInScope([width](DataColumn& column) { column.barWidthPercent = width; });
    return true;
}

}  // namespace

// Keeps no copy of the choice: the preview and the store both ask the list for its current
// selection. The columns change only through StoreOrRefuse, which is handed to AnswerDialogButtons
// as a callback.
int16_t BAROPTIONS(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: ShowColumn(dialog); return 0;
    case WM_PAINT: DrawBarPreview(dialog, SelectedStyle(dialog)); return 0;
    case WM_COMMAND:
        if (wParam == id::BarStyleList) {
            // The notification code is in the high word of lParam, as in 16-bit Windows, where
            // wParam is the control's id alone. Invalidating the area leads to a WM_PAINT, which
            // draws the newly selected style.
            if (HIWORD(lParam) == LBN_SELCHANGE) InvalidateRect(dialog, &kBarPreviewArea, false);
            return 1;
        }
        break;
    default: break;
    }
    // Commands from other controls also arrive here; a message that gets no answer from the
    // buttons returns 0.
    return AnswerDialogButtons(dialog, message, wParam, {dialog_id::Ok, dialog_id::Cancel}, [dialog] {
               return StoreOrRefuse(dialog);
           }).value_or(0);
}
