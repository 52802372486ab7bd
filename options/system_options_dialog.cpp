#include "options/system_options_dialog.h"

#include "document/document.h"
#include "document/color_schemes.h"
#include "platform/kernel/private_profile.h"
#include "platform/user/dialog_buttons.h"
#include "platform/user/dialog_controls.h"
#include "platform/user/message_box.h"
#include "resources/dialog_ids.h"

#include <string>
#include <system_error>

namespace {

namespace id = system_options_id;

bool Checked(HWND dialog, uint16_t boxId) { return IsDlgButtonChecked(dialog, boxId) != BST_UNCHECKED; }

// Both keys in one write under the settings file's lock, so that another
// instance writing at the same moment loses nothing. A settings file found
// unusable at start-up is left alone; a failed write is told, and the
// options still hold for this run.
void SaveClipboardOptions(HWND dialog)
{
    if (!settingsFileProblem.empty())
        return;
    const std::error_code error = UpdatePrivateProfile(kSettingsFileName, [](PrivateProfileSnapshot& settings) {
        settings.Set(kOptionsSection, kCopyMetafileKey, copyMetafile != 0 ? "1" : "0");
        settings.Set(kOptionsSection, kCopyBitmapKey, copyBitmap != 0 ? "1" : "0");
        return true;
    });
    if (error)
        MessageBox(dialog, ("The clipboard options cannot be saved:\n" + error.message() + ".").c_str(), "Vantrel!",
                   MB_ICONINFORMATION);
}

}  // namespace

int16_t SYSOPSDLG(HWND dialog, uint16_t message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        CheckDlgButton(dialog, id::CopyMetafile, copyMetafile != 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, id::CopyBitmap, copyBitmap != 0 ? BST_CHECKED : BST_UNCHECKED);
        return 0;
    }
    return AnswerDialogButtons(dialog, message, wParam, {dialog_id::Ok, dialog_id::Cancel}, [dialog] {
               copyMetafile = Checked(dialog, id::CopyMetafile) ? 1 : 0;
               copyBitmap = Checked(dialog, id::CopyBitmap) ? 1 : 0;
               SaveClipboardOptions(dialog);
               return true;
           }).value_or(0);
}
