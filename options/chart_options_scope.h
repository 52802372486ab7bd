#pragma once
// Which columns a chart options dialog shows and changes: it shows
// columns[Scope], or columns[0] when Scope is all columns, and changes every
// loaded column that Scope selects.

#include "document/document.h"

#include <cstddef>
#include <cstdint>

// The column whose settings the dialog opens with. A Scope beyond the column
// table shows a column of default settings.
const DataColumn& ShownColumn();

// Calls fn(column) for every column c with 0 <= c < layout.columnCount that
// Scope selects, in index order.
template <class Fn>
void ForEachColumnInScope(Fn&& fn)
{
    for (int16_t c = 0; c < layout.columnCount && c < kMaxColumns; ++c)
        if (Scope == ScopeAll || Scope == c) fn(columns[static_cast<std::size_t>(c)]);
}

// Whether style is a row of the style table of that kind.
bool StyleFitsKind(int16_t style, ChartKind kind);

// Gives every column in scope the style, where its own kind's table has
// that row; the others keep theirs.
void StoreStyleInScope(int16_t style);
