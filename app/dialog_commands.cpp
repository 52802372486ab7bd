/*
 * Runs the modal dialogs behind the menu commands and applies what must follow an OK: loading the
 * file, moving the scheme's check mark or invalidating the chart. Each command goes through
 * RunDialog, which returns only when the dialog has closed, so the shared settings are read
 * afterwards.
 */
#include "app/dialog_commands.h"

#include "document/document.h"
#include "app/follow_file.h"
#include "app/scheme_menu.h"
#include "app/window_globals.h"
#include "data/open_data_file.h"
#include "data/open_dialog.h"
#include "options/chart_options_dialogs.h"
#include "options/color_scheme_dialog.h"
#include "document/color_schemes.h"
#include "options/grid_options_dialog.h"
#include "options/system_options_dialog.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/window.h"
#include "resources/dialog_ids.h"

namespace {

// True when the dialog ended with OK.
bool RunDialog(HWND window, const char* templateName, DLGPROC procedure)
{
    const DLGPROC instance = MakeProcInstance(procedure, appInstance);
    const int16_t result = DialogBox(appInstance, templateName, window, instance);
    // Freed only now, because the dialog calls through this instance until DialogBox returns.
    FreeProcInstance(instance);
    // Both a cancelled dialog (0) and one that could not be created (-1) count as not OK.
    return result > 0;
}

}  // namespace

void RunOpenDataDialog(HWND window)
{
    if (!RunDialog(window, fileopen_id::kTemplate, OPENDLG)) return;
    OpenDataFile(window, fileName.data());
    // Must come after the load, because it compares the file now loaded with the one being
    // followed; if none is loaded, following stops.
    FollowNewlyLoadedFile(window);
}

void RunChartOptionsDialog(HWND window, const RECT& client)
{
    bool changed = false;
    // A kind outside these three opens no dialog and leaves changed false.
    switch (currentKind) {
    case ChartKind::Bar: changed = RunDialog(window, chart_options_id::kBarTemplate, BAROPTIONS); break;
    case ChartKind::Line: changed = RunDialog(window, chart_options_id::kLineTemplate, LINEOPTIONS); break;
    case ChartKind::Point: changed = RunDialog(window, chart_options_id::kPointTemplate, POINTOPTIONS); break;
    }
    if (changed) InvalidateRect(window, &client, false);
}

void RunColorSchemeDialog(HWND window, const RECT& client)
{
    if (!RunDialog(window, color_scheme_id::kTemplate, COLORSCHEMEDLG)) return;
    // A scheme beyond the eighth has no item: then none is checked.
    CheckSchemeItem(GetMenu(window), currentScheme);
    InvalidateRect(window, &client, false);
}

void RunGridOptionsDialog(HWND window, const RECT& client)
{
    if (RunDialog(window, grid_options_id::kTemplate, GRIDOPTIONS)) InvalidateRect(window, &client, false);
}

void RunSystemOptionsDialog(HWND window) { RunDialog(window, system_options_id::kTemplate, SYSOPSDLG); }
