#pragma once
// What a screen reader says of the main window's chart: its kind and how
// much data it draws, "Bar chart, 3 columns, 200 rows"; with no document,
// "No data file loaded".

#include "document/document.h"

#include <span>
#include <string>

std::string DescribeChart(const PlotLayout& plot, std::span<const DataColumn> table);
