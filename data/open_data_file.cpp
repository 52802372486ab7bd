#include "data/open_data_file.h"

#include "document/document.h"
#include "data/case_blind_name.h"
#include "data/load_limits.h"
#include "data/loader.h"
#include "data/scope_menu.h"
#include "platform/user/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"

void OpenDataFile(HWND window, const std::string& name)
{
    RECT client;
    GetClientRect(window, &client);
    const HMENU scopeMenu = GetSubMenu(GetMenu(window), kScopeMenuPosition);
    // Every column item goes, not only as many as the old document had
    // columns: an emptied document may still have left its items behind.
    RemoveColumnItems(scopeMenu);

    // Names are case-blind: SALES.DAT opens sales.dat.
    const std::string file = CaseBlindExistingName(name);
    if (LoadDataFile(file, layout, columns) != LoadOk) {
        MessageBox(window,
                   "There is not enough memory to read this data file.\n"
                   "Close one or more applications and try again.",
                   "Vantrel!", MB_ICONINFORMATION);
        layout.columnCount = 0;
    } else if ((layout.columnCount == kMaxColumns || layout.rowCount == kMaxRows) &&
               DataFileExceedsLimits(file, columns.size())) {
        // Only a file at a limit can have been cut; the check reads it once more.
        MessageBox(window,
                   "This data file holds more than 16384 rows or 301 columns.\n"
                   "Only the first 16384 rows and 301 columns are shown.",
                   "Vantrel!", MB_ICONINFORMATION);
    }
    InvalidateRect(window, &client, false);
    AppendColumnItems(scopeMenu, layout.columnCount);
}
