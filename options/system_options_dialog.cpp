#include "options/system_options_dialog.h"

#include "document/document.h"
#include "document/color_schemes.h"
#include "platform/kernel/private_profile.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_controls.h"
#include "resources/dialog_ids.h"

namespace {

namespace id = system_options_id;

// The box's state goes into the global and, at once, into the settings file;
// a failed write is not reported (the setting still holds for this run).
void StoreClipboardOption(HWND dialog, uint16_t boxId, int16_t& option, const char* key)
{
    const bool checked = IsDlgButtonChecked(dialog, boxId) != BST_UNCHECKED;
    option = checked ? 1 : 0;
    WritePrivateProfileString(kOptionsSection, key, checked ? "1" : "0", kSettingsFileName);
}

}  // namespace

int16_t SYSOPSDLG(HWND dialog, uint16_t message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CheckDlgButton(dialog, id::CopyMetafile, copyMetafile != 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, id::CopyBitmap, copyBitmap != 0 ? BST_CHECKED : BST_UNCHECKED);
        return 0;
    case WM_COMMAND:
        if (wParam == dialog_id::Ok) {
            StoreClipboardOption(dialog, id::CopyMetafile, copyMetafile, kCopyMetafileKey);
            StoreClipboardOption(dialog, id::CopyBitmap, copyBitmap, kCopyBitmapKey);
            EndDialog(dialog, 1);
            return 1;
        }
        if (wParam == dialog_id::Cancel) EndDialog(dialog, 0);
        return 0;
    case WM_CLOSE: EndDialog(dialog, 0); return 0;
    default: return 0;
    }
}
