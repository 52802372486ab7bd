#pragma once
// The options of `vantrel --export OUT [options] FILE`.

#include "app/picture_format.h"
#include "cli/command_options.h"
#include "document/document.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct ExportOptions {
    std::string output;  // "-": standard output
    std::optional<PictureFormat> format;  // --format; else the output's extension
    std::string dataFile;                 // "-": standard input
    int16_t width = 640;  // the client area the chart is drawn for
    int16_t height = 480;
    ChartKind kind = ChartKind::Bar;
    int16_t style = 0;
    std::optional<int16_t> pointSize;  // else what the loader set
    std::optional<int16_t> lineWidth;
    int16_t barWidthPercent = 100;
    int16_t scheme = 0;  // checked against the loaded schemes once they are read
    bool showGrid = true;
    int16_t horizontalDivisions = 30;
    int16_t verticalDivisions = 20;
    bool quiet = false;  // no warnings on stderr
};

// The options of --export, as --help lists them.
std::span<const CommandOption<ExportOptions>> ExportOptionTable();

// Reads the arguments that follow --export: a problem, or none when the
// options are good; options.format is then set.
Problem ParseExportOptions(std::span<char* const> arguments, ExportOptions& options);
