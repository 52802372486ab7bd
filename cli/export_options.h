#pragma once
// The options of `vantrel --export OUT [options] FILE`.

#include "document/document.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

enum class PictureFormat { Png, Wmf, Svg, Pdf };

struct ExportOptions {
    std::string output;
    PictureFormat format = PictureFormat::Png;
    std::string dataFile;
    int16_t width = 640;  // the client area the chart is drawn for
    int16_t height = 480;
    ChartKind kind = ChartKind::Bar;
    int16_t style = 0;
    std::optional<int16_t> pointSize;  // else what the loader set
    std::optional<int16_t> lineWidth;
    int16_t barWidthPercent = 100;
    int16_t scheme = 0;
    bool showGrid = true;
    int16_t horizontalDivisions = 30;
    int16_t verticalDivisions = 20;
};

// Reads the arguments that follow --export. Returns an error message for
// the user, or an empty string when the options are good.
std::string ParseExportOptions(std::span<char* const> arguments, ExportOptions& options);
