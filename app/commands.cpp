/*
 * Turns a command number into a change of the document's shared state, a dialog or another action.
 * DispatchCommand gathers the window, its menu and its client area into a CommandContext, tries
 * the two number ranges for columns and schemes first and then the single commands. The handlers
 * here keep the menu's check marks in step with Scope, currentKind, currentScheme and the grid
 * option. MAINWNDPROC calls in only while no paint or print job is under way, so the layout and
 * columns do not change in the middle of a drawing.
 */
#include "app/commands.h"

#include "app/about_window.h"
#include "app/command_ids.h"
#include "app/dialog_commands.h"
#include "app/follow_file.h"
#include "app/copy_chart.h"
#include "document/document.h"
#include "app/print_window.h"
#include "app/save_picture_dialog.h"
#include "app/scheme_menu.h"
#include "document/color_schemes.h"
#include "platform/user/help.h"
#include "platform/user/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace {

struct CommandContext {
    HWND window;
    HMENU menu;
    RECT client;
    // Only marks the area invalid, without erasing; the drawing itself happens later, when
    // WM_PAINT arrives.
    void Repaint() const { InvalidateRect(window, &client, false); }
};

uint16_t KindItem(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Point: return command::PointChart;
    case ChartKind::Line: return command::LineChart;
    case ChartKind::Bar: return command::BarChart;
    }
    // For a value outside the three kinds: CheckKindItem then leaves all three items unchecked.
    return 0;
}

void CheckKindItem(HMENU menu, ChartKind kind)
{
    for (uint16_t item : {command::BarChart, command::LineChart, command::PointChart})
        CheckMenuItem(menu, item, MF_UNCHECKED);
    if (const uint16_t item = KindItem(kind)) CheckMenuItem(menu, item, MF_CHECKED);
}

// Clears All Columns and the eight items 4000 to 4007, so that the caller can then check the one
// it chose.
void UncheckScopeItems(HMENU menu)
{
    CheckMenuItem(menu, command::AllColumns, MF_UNCHECKED);
    for (uint16_t i = 0; i < 8; ++i) CheckMenuItem(menu, static_cast<uint16_t>(command::FirstColumn + i), MF_UNCHECKED);
}

void SelectColumnScope(const CommandContext& context, uint16_t commandId)
{
    // The dispatcher lets through 4000 to 4999 only, so the index runs from 0 to 999: command 4003
    // gives column 3.
    const int16_t index = static_cast<int16_t>(commandId - command::FirstColumn);
    // No item makes such a number; beyond the column table there is no
    // record to read a kind from, so only the scope changes.
    if (index >= kMaxColumns) {
        Scope = index;
        return;
    }
    UncheckScopeItems(context.menu);
    CheckMenuItem(context.menu, commandId, MF_CHECKED);
    Scope = index;
    // The column's own kind becomes the current one, so the kind's check mark and the dialog that
    // Chart Options opens match the column just picked. No column changes, so nothing is
    // repainted.
    currentKind = columns[static_cast<size_t>(index)].chartKind;
    CheckKindItem(context.menu, currentKind);
}

void SelectAllColumns(const CommandContext& context)
{
    UncheckScopeItems(context.menu);
    CheckMenuItem(context.menu, command::AllColumns, MF_CHECKED);
    // currentKind stays as it was, since the columns may be drawn in different kinds.
    Scope = ScopeAll;
}

void SetChartKind(const CommandContext& context, ChartKind kind)
{
    currentKind = kind;
    CheckKindItem(context.menu, kind);
    for (int16_t i = 0; i < layout.columnCount && i < kMaxColumns; ++i) {
        // With five columns and Scope 2, only columns[2] changes; with ScopeAll, all five do.
        if (Scope != ScopeAll && Scope != i) continue;
        columns[static_cast<size_t>(i)].chartKind = kind;
        // The style goes back to 0 even when the column already had this kind.
        columns[static_cast<size_t>(i)].style = 0;
    }
    context.Repaint();
}

void SelectScheme(const CommandContext& context, uint16_t commandId)
{
    currentScheme = static_cast<int16_t>(commandId - command::FirstScheme);
    CheckSchemeItem(context.menu, currentScheme);
    context.Repaint();
}

void ToggleGrid(const CommandContext& context)
{
    // Any value other than 0 turns into 0, so after a toggle the option is exactly 0 or 1, which
    // the check mark below relies on.
    gridOptions.showGrid = gridOptions.showGrid == 0 ? 1 : 0;
    CheckMenuItem(context.menu, command::ShowGrid, gridOptions.showGrid == 1 ? MF_CHECKED : MF_UNCHECKED);
    context.Repaint();
}

}  // namespace

void DispatchCommand(HWND window, uint16_t commandId)
{
    CommandContext context{window, GetMenu(window), {}};
    GetClientRect(window, &context.client);

    if (commandId >= command::FirstColumn && commandId <= command::LastColumn) {
        SelectColumnScope(context, commandId);
        return;
    }
    // 5000 to 5007 become schemes 0 to 7; 5008 and above fall through to the switch, which ignores
    // them.
    if (commandId >= command::FirstScheme && commandId < command::FirstScheme + command::kSchemeItems) {
        SelectScheme(context, commandId);
        return;
    }
    switch (commandId) {
    case command::Exit: PostQuitMessage(0); break;
    case command::PointChart: SetChartKind(context, ChartKind::Point); break;
    case command::LineChart: SetChartKind(context, ChartKind::Line); break;
    case command::BarChart: SetChartKind(context, ChartKind::Bar); break;
    case command::About: OpenAboutWindow(window); break;
    case command::ShowGrid: ToggleGrid(context); break;
    case command::Help: WinHelp(window, "vantrel.hlp", HELP_INDEX, 0); break;
    case command::HowToUseHelp: WinHelp(window, "Chart.hlp", HELP_HELPONHELP, 0); break;
    case command::AllColumns: SelectAllColumns(context); break;
    case command::OpenData: RunOpenDataDialog(window); break;
    case command::ChartOptions: RunChartOptionsDialog(window, context.client); break;
    case command::OtherSchemes: RunColorSchemeDialog(window, context.client); break;
    case command::GridOptions: RunGridOptionsDialog(window, context.client); break;
    case command::SystemOptions: RunSystemOptionsDialog(window); break;
    case command::CopyAndEmpty:
    // Both commands copy alike; the number is passed on because CopyChart empties the document for
    // one of them.
    case command::CopyToClipboard: CopyChart(window, commandId, context.client); break;
    case command::FollowFile: ToggleFollowFile(window); break;
    case command::SavePictureAs: RunSavePictureDialog(window, context.client); break;
    case command::Print: PrintFromWindow(window); break;
    case command::PrinterSetup: SetUpPrinterFromWindow(window); break;
    default: break;  // 160 (Ctrl+S) and every other number do nothing
    }
}
