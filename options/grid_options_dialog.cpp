/*
 * Copies gridOptions into the dialog's controls when it opens and back again on OK. In between,
 * the edits live in the controls, so leaving by Cancel has nothing to undo.
 */
#include "options/grid_options_dialog.h"

#include "document/document.h"
#include "platform/user/dialog_buttons.h"
#include "platform/user/dialog_controls.h"
#include "resources/dialog_ids.h"

namespace {

namespace id = grid_options_id;

// Turns a switch into a button state. A stored 2 passed on unchanged would mean BST_INDETERMINATE;
// the axis switches go through here, so 2 shows as checked.
uint16_t CheckFor(bool on) { return on ? BST_CHECKED : BST_UNCHECKED; }

void ShowGridOptions(HWND dialog)
{
    // The grid switches are shown as stored; the axis switches as on or off.
    CheckDlgButton(dialog, id::ShowVerticalGrid, static_cast<uint16_t>(gridOptions.showVerticalGrid));
    CheckDlgButton(dialog, id::ShowHorizontalGrid, static_cast<uint16_t>(gridOptions.showHorizontalGrid));
    CheckDlgButton(dialog, id::ShowTopAxis, CheckFor(gridOptions.showTopAxis != 0));
    CheckDlgButton(dialog, id::ShowBottomAxis, CheckFor(gridOptions.showBottomAxis != 0));
    CheckDlgButton(dialog, id::ShowRightAxis, CheckFor(gridOptions.showRightAxis != 0));
    CheckDlgButton(dialog, id::ShowLeftAxis, CheckFor(gridOptions.showLeftAxis != 0));
    // With the cast and the unsigned flag (false), a negative number shows as its 16-bit pattern:
    // -1 appears as 65535.
    SetDlgItemInt(dialog, id::HorizontalDivisions, static_cast<uint16_t>(gridOptions.horizontalDivisions), false);
    SetDlgItemInt(dialog, id::VerticalDivisions, static_cast<uint16_t>(gridOptions.verticalDivisions), false);
}

// Any state but unchecked counts as 1, so an indeterminate box is stored as on.
int16_t Checked(HWND dialog, uint16_t controlId) { return IsDlgButtonChecked(dialog, controlId) ? 1 : 0; }

// Writes the fields whether edited or not, so values are normalised by OK alone: an axis switch
// that held 5 shows as checked and comes back as 1.
void StoreGridOptions(HWND dialog)
{
    gridOptions.horizontalDivisions = GetDlgItemDecimal(dialog, id::HorizontalDivisions);
    gridOptions.verticalDivisions = GetDlgItemDecimal(dialog, id::VerticalDivisions);
    gridOptions.showTopAxis = Checked(dialog, id::ShowTopAxis);
    gridOptions.showBottomAxis = Checked(dialog, id::ShowBottomAxis);
    gridOptions.showLeftAxis = Checked(dialog, id::ShowLeftAxis);
    gridOptions.showRightAxis = Checked(dialog, id::ShowRightAxis);
    gridOptions.showVerticalGrid = Checked(dialog, id::ShowVerticalGrid);
    gridOptions.showHorizontalGrid = Checked(dialog, id::ShowHorizontalGrid);
}

}  // namespace

int16_t GRIDOPTIONS(HWND dialog, uint16_t message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        ShowGridOptions(dialog);
        return 0;
    }
    // The lambda does the storing for OK. A message the helper gives no answer to yields 0.
    return AnswerDialogButtons(dialog, message, wParam, {dialog_id::Ok, dialog_id::Cancel}, [dialog] {
               StoreGridOptions(dialog);
               return true;
           }).value_or(0);
}
