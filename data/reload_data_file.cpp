#include "data/reload_data_file.h"

#include "data/loader.h"
#include "data/scope_menu.h"
#include "document/column_blocks.h"
#include "document/document.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/menu.h"
#include "platform/user/window.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

using ColumnTable = std::array<DataColumn, kMaxColumns>;

// What the user chose for a column, which a reload keeps.
void KeepSettings(const DataColumn& before, DataColumn& after)
{
    after.chartKind = before.chartKind;
    after.style = before.style;
    after.lineWidth = before.lineWidth;
    after.pointSize = before.pointSize;
    after.barWidthPercent = before.barWidthPercent;
}

// The Scope menu's items for the new column count, the scope's check mark
// on its item again.
void RelistScopeItems(HWND window, int16_t oldCount)
{
    const HMENU menu = GetMenu(window);
    const HMENU scopeMenu = GetSubMenu(menu, kScopeMenuPosition);
    if (Scope != ScopeAll && Scope >= layout.columnCount) {
        Scope = ScopeAll;
        CheckMenuItem(menu, 2000, MF_CHECKED);  // All columns
    }
    if (oldCount == layout.columnCount) return;
    RemoveColumnItems(scopeMenu);
    AppendColumnItems(scopeMenu, layout.columnCount);
    if (Scope != ScopeAll && Scope < kMaxColumnItems)
        CheckMenuItem(menu, static_cast<uint16_t>(kFirstColumnCommand + Scope), MF_CHECKED);
}

}  // namespace

ReloadResult ReloadDataFile(HWND window, const std::string& file)
{
    // Fresh records: the loader frees any block a record names.
    auto staged = std::make_unique<ColumnTable>();
    PlotLayout stagedLayout = layout;  // the plot rectangle stays
    if (LoadDataFile(file, stagedLayout, *staged) != LoadOk || stagedLayout.columnCount == 0) {
        FreeColumns(stagedLayout, *staged);
        return ReloadResult::Failed;
    }
    const int16_t oldCount = layout.columnCount;
    const int16_t kept = std::min(oldCount, stagedLayout.columnCount);
    for (int16_t i = 0; i < kept; ++i)
        KeepSettings(columns[static_cast<size_t>(i)], (*staged)[static_cast<size_t>(i)]);
    // Every block goes, also those an emptied document left behind.
    for (DataColumn& column : columns)
        if (column.memHandle != 0) GlobalFree(column.memHandle);
    columns = *staged;
    layout = stagedLayout;
    RelistScopeItems(window, oldCount);
    RECT client;
    GetClientRect(window, &client);
    InvalidateRect(window, &client, false);
    return ReloadResult::Reloaded;
}
