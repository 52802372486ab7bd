#include "cli/export_command.h"

#include "app/chart_pictures.h"
#include "bars/bar_chart.h"
#include "chart/render_chart.h"
#include "cli/batch_document.h"
#include "cli/export_options.h"
#include "cli/picture_writing.h"
#include "document/color_schemes.h"
#include "document/column_blocks.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/picture_files.h"
#include "platform/gdi/vector_pictures.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/file_errors.h"
#include "platform/kernel/file_identity.h"
#include "render/draw_context.h"
#include "render/line_chart.h"
#include "render/point_chart.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace {

// Whether `style` names a style that can be drawn for columns of `kind`.
bool StyleExists(ChartKind kind, int16_t style)
{
    switch (kind) {
    case ChartKind::Point: return style < kPointStyleCount && PointStyles[static_cast<size_t>(style)].routine;
    case ChartKind::Bar: return style < kBarStyleCount && BarStyles[static_cast<size_t>(style)].routine;
    case ChartKind::Line: return style < kLineStyleCount;
    }
    return false;
}

void ApplyToEveryColumn(const ExportOptions& options)
{
    for (int c = 0; c < layout.columnCount; ++c) {
        DataColumn& column = columns[static_cast<size_t>(c)];
        column.style = options.style;
        column.pointSize = options.pointSize.value_or(column.pointSize);
        column.lineWidth = options.lineWidth.value_or(column.lineWidth);
        column.barWidthPercent = options.barWidthPercent;
    }
    gridOptions.showGrid = options.showGrid ? 1 : 0;
    gridOptions.horizontalDivisions = options.horizontalDivisions;
    gridOptions.verticalDivisions = options.verticalDivisions;
    currentScheme = options.scheme;
}

// The errno of a refusal of ours (a bitmap the encoder will not take), as
// the system's "not supported", as it did.
std::error_code AsSystemError(std::error_code error)
{
    return error ? std::error_code(ErrnoOf(error), std::system_category()) : error;
}

// The bitmap drawing of the clipboard copy, at the client size.
std::error_code ExportBitmap(const ExportOptions& options, const std::string& path)
{
    const HBITMAP bitmap = ChartBitmap(HDC{}, ClientRect(options)).finish();
    if (!bitmap) return std::make_error_code(std::errc::not_enough_memory);
    std::error_code error;
    SaveBitmapPng(bitmap, path, error);
    DeleteObject(bitmap);
    return AsSystemError(error);
}

// The metafile drawing of the clipboard copy, recorded straight into the
// file (a chart of millions of bars never sits in memory).
std::error_code ExportWmf(const ExportOptions& options, const std::string& path)
{
    return WriteThroughTemporaryFile(path, [&](AtomicFileReplacement& file) {
        std::error_code error;
        HMETAFILE metafile = RecordChartMetafile(ClientRect(options), file.descriptor(), error);
        DeleteMetaFile(metafile);  // the file stays
        return error;
    });
}

// The SVG or PDF picture, drawn straight into the file.
std::error_code ExportVector(const ExportOptions& options, const std::string& path)
{
    const bool pdf = *options.format == PictureFormat::Pdf;
    return WriteThroughTemporaryFile(path, [&](AtomicFileReplacement& file) {
        gdi::FileSink sink(gdi::FileSink::Borrowed{file.descriptor()});
        return DrawVectorPicture(options, [&](std::error_code& error) {
            const HDC dc = pdf ? CreatePdfDC(sink, options.width, options.height, "Vantrel! - Chart")
                               : CreateSvgDC(sink, options.width, options.height);
            if (!dc) error = std::error_code(EINVAL, std::system_category());
            return dc;
        });
    });
}

// Writes the picture into the file; the error that stopped it, if any.
std::error_code ExportPicture(const ExportOptions& options, const std::string& path)
{
    switch (*options.format) {
    case PictureFormat::Png: return ExportBitmap(options, path);
    case PictureFormat::Wmf: return ExportWmf(options, path);
    case PictureFormat::Svg:
    case PictureFormat::Pdf: return ExportVector(options, path);
    }
    return {};
}

// The picture into OUT; for "-" into a temporary file first, then onto
// standard output, so that a failed drawing sends nothing down the pipe.
Problem WritePicture(const ExportOptions& options)
{
    if (options.output != "-") return Problem::InFile(options.output, ExportPicture(options, options.output));
    TemporaryFile picture("picture");
    if (picture.path().empty()) return Problem::InFile("a temporary file for standard output", picture.error());
    // A failure is named as the user named the output.
    if (Problem problem = Problem::InFile("standard output", ExportPicture(options, picture.path())))
        return problem;
    return CopyToStandardOutput(picture.path());
}

// An output that would lose a file: the data file itself, or something that
// is not a regular file. Standard output may always be written.
Problem CheckOutputFile(const ExportOptions& options)
{
    if (options.output == "-") return {};
    std::filesystem::path target;
    std::error_code error = ReplaceTarget(options.output, target);
    if (!error && options.dataFile != "-" && SameFile(options.output, options.dataFile))
        error = FileError::SameAsInput;
    return Problem::InFile(options.output, error);
}

// The refusals the program's own dialogs would give, checked before drawing.
Problem CheckAgainstDocument(const ExportOptions& options)
{
    if (options.scheme > 0 && options.scheme >= schemeCount)
        return Problem::Refused("--scheme " + std::to_string(options.scheme) + ": only " +
                                std::to_string(schemeCount) + " colour schemes are loaded (0 to " +
                                std::to_string(std::max(0, schemeCount - 1)) + ")");
    if (options.kind == ChartKind::Bar && options.style > 0 && layout.minValue < 0)
        return Problem::Refused("Bar charts with negative values must use\nthe Simple Bars type.");
    return {};
}

// Draws the picture for the options; a problem if it is not drawn.
Problem Export(const ExportOptions& options)
{
    if (!StyleExists(options.kind, options.style))
        return Problem::BadArguments("--style " + std::to_string(options.style) + ": no such " +
                                     ChartKindName(options.kind) + " style");
    BatchDataFile dataFile(options.dataFile, options.quiet);  // kept from being the output from here on
    if (Problem problem = CheckOutputFile(options)) return problem;
    if (Problem problem = StartBatchDocument(dataFile, options.kind)) return problem;
    Problem problem = CheckAgainstDocument(options);
    if (!problem) {
        ApplyToEveryColumn(options);
        // --size, in one step: the plot rectangle for the client area the
        // picture is then drawn at.
        SetBatchClientArea(ClientRect(options));
        problem = WritePicture(options);
    }
    FreeColumns(layout, columns);
    return problem;
}

}  // namespace

std::string ExportDocumentPicture(PictureFormat format, const RECT& client, const std::string& path,
                                  const std::string& dataFile)
{
    ExportOptions options;
    options.output = path;
    options.format = format;
    options.dataFile = dataFile.empty() ? "-" : dataFile;
    options.width = static_cast<int16_t>(client.right);
    options.height = static_cast<int16_t>(client.bottom);
    if (Problem refusal = CheckOutputFile(options)) return refusal.message();
    return Problem::InFile(path, ExportPicture(options, path)).message();
}

int RunExportCommand(std::span<char* const> arguments)
{
    ExportOptions options;
    if (Problem problem = ParseExportOptions(arguments, options)) return Report(problem);
    return Report(Export(options));
}
