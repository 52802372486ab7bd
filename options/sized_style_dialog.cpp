/*
 * Runs a style-and-size dialog from the table passed as kind, which supplies the style names, the
 * size buttons, the column field and the preview routine. Opening fills the controls from the
 * shown column; from then on the controls hold the choice. Clicks just invalidate the preview
 * area, WM_PAINT reads the controls again to draw, and OK reads them once more to store into the
 * columns in scope.
 */
#include "options/sized_style_dialog.h"

#include "options/chart_options_dialogs.h"
#include "options/chart_options_scope.h"
#include "platform/user/dialog_buttons.h"
#include "platform/user/dialog_controls.h"
#include "platform/user/window.h"
#include "resources/dialog_ids.h"

#include <algorithm>

namespace {

constexpr uint16_t kStyleList = chart_options_id::StyleList;

void ShowColumn(const SizedStyleDialog& kind, HWND dialog)
{
    // styleName ends the list by returning null. The row number serves as the style index both
    // when selecting and when reading back, so the rows must stay in this order.
    for (int16_t n = 0; const char* name = kind.styleName(n); ++n)
        SendDlgItemMessage(dialog, kStyleList, LB_ADDSTRING, 0, name);
    const DataColumn& shown = ShownColumn();
    // A code that has no button checks none.
    uint16_t checkId = 0;
    // sizeField is a pointer to member, so the same loop compares whichever column field this kind
    // of dialog edits.
    for (const SizeButton& button : kind.buttons)
        if (shown.*kind.sizeField == button.code) checkId = button.id;
    CheckRadioButton(dialog, kind.firstButtonId, kind.lastButtonId, checkId);
    SendDlgItemMessage(dialog, kStyleList, LB_SETCURSEL, static_cast<WPARAM>(shown.style), 0);
}

int16_t SelectedStyle(HWND dialog)
{
    // With no selection the list's negative result passes through as -1, which the preview and
    // StoreStyleInScope treat as no style.
    return static_cast<int16_t>(SendDlgItemMessage(dialog, kStyleList, LB_GETCURSEL, 0, 0));
}

// The result points into kind.buttons, so it is valid as long as kind is; null means no button is
// checked.
const SizeButton* CheckedButton(const SizedStyleDialog& kind, HWND dialog)
{
    // Tested in order; should several be checked, the last one counts.
    const SizeButton* checked = nullptr;
    for (const SizeButton& button : kind.buttons)
        if (IsDlgButtonChecked(dialog, button.id)) checked = &button;
    return checked;
}

void Store(const SizedStyleDialog& kind, HWND dialog)
{
    // Style and size are stored separately: a column whose table lacks the style still gets the
    // size. With no button checked, the columns keep their sizes.
    StoreStyleInScope(SelectedStyle(dialog));
    if (const SizeButton* checked = CheckedButton(kind, dialog))
        ForEachColumnInScope([&](DataColumn& column) { column.*kind.sizeField = checked->code; });
}

void DrawPreview(const SizedStyleDialog& kind, HWND dialog)
{
    // The preview takes previewValue, not the code that Store writes to the column; the two may
    // differ.
    const SizeButton* checked = CheckedButton(kind, dialog);
    kind.drawPreview(dialog, SelectedStyle(dialog), checked ? checked->previewValue : kind.defaultPreviewValue);
}

bool IsSizeButton(const SizedStyleDialog& kind, uint16_t id)
{
    return std::any_of(kind.buttons.begin(), kind.buttons.end(), [id](const SizeButton& b) { return b.id == id; });
}

}  // namespace

int16_t SizedStyleDialogProc(const SizedStyleDialog& kind, HWND dialog, uint16_t message, WPARAM wParam,
                             LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: ShowColumn(kind, dialog); return 0;
    case WM_PAINT: DrawPreview(kind, dialog); return 0;
    case WM_COMMAND:
        if (wParam == kStyleList) {
            // Other list notifications are answered with 1 too, but repaint nothing.
            if (HIWORD(lParam) == LBN_SELCHANGE) InvalidateRect(dialog, &kPointLinePreviewArea, false);
            return 1;
        }
        if (IsSizeButton(kind, wParam)) {
            InvalidateRect(dialog, &kPointLinePreviewArea, false);
            return 0;
        }
        break;
    default: break;
    }
    return AnswerDialogButtons(dialog, message, wParam, {dialog_id::Ok, dialog_id::Cancel}, [&kind, dialog] {
               Store(kind, dialog);
               return true;
           }).value_or(0);
}
