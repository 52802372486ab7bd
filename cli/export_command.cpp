#include "cli/export_command.h"

#include "app/startup.h"
#include "bars/bar_chart.h"
#include "cli/batch_warnings.h"
#include "cli/export_options.h"
#include "data/loader.h"
#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/pdf/pdf_picture.h"
#include "platform/gdi/picture_files.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/file_errors.h"
#include "platform/kernel/file_identity.h"
#include "platform/gdi/svg/svg_picture.h"
#include "render/draw_context.h"
#include "render/line_chart.h"
#include "render/point_chart.h"
#include "render/render_chart.h"
#include "platform/user/batch_application.h"

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <string>
#include <string_view>

namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;

int Fail(int status, const std::string& message)
{
    std::fprintf(stderr, "vantrel: %s\n", message.c_str());
    return status;
}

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

const char* KindName(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Point: return "point";
    case ChartKind::Line: return "line";
    case ChartKind::Bar: return "bar";
    }
    return "?";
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

RECT ClientRect(const ExportOptions& options) { return RECT{0, 0, options.width, options.height}; }

// The bitmap drawing of the clipboard copy: a memory context and bitmap of
// the client size.
bool ExportBitmap(const ExportOptions& options)
{
    HDC memory = CreateCompatibleDC(HDC{});
    HBITMAP bitmap = CreateCompatibleBitmap(HDC{}, options.width, options.height);
    if (!memory || !bitmap) {
        DeleteDC(memory);
        DeleteObject(bitmap);
        errno = ENOMEM;
        return false;
    }
    HBITMAP previous = SelectObject(memory, bitmap);
    DrawContext.hdc = memory;
    RenderChart(layout, gridOptions, columns, ClientRect(options));
    SelectObject(memory, previous);
    DeleteDC(memory);
    bool saved = SaveBitmapPng(bitmap, options.output);
    DeleteObject(bitmap);
    return saved;
}

// The metafile drawing of the clipboard copy: the window extent, then the
// chart with nothing selected back. fileName: record straight into that file
// (a chart of millions of bars never sits in memory), or nullptr.
HMETAFILE RecordChart(const ExportOptions& options, const char* fileName)
{
    HDC recording = CreateMetaFile(fileName);
    if (!recording)
        return HMETAFILE{};
    DrawContext.hdc = recording;
    DrawContext.recordingMetafile = 1;
    SetWindowExt(recording, options.width, options.height);
    RenderChart(layout, gridOptions, columns, ClientRect(options));
    DrawContext.recordingMetafile = 0;
    return CloseMetaFile(recording);
}

// Writes the picture into a temporary file beside the output (or beside the
// file its links lead to), as it is drawn, and renames it over the output
// once complete; on failure the output is as it was. write(temporary) tells
// whether it succeeded.
template <class Write>
bool WriteThroughTemporaryFile(const ExportOptions& options, Write write)
{
    AtomicFileReplacement file(options.output);
    std::error_code error = file.error();
    if (!error) {
        errno = 0;
        if (!write(file.temporaryPath().c_str()))
            error = std::error_code(errno ? errno : EIO, std::system_category());
    }
    if (!error)
        error = file.commit();
    errno = ErrnoOf(error);
    return !error;
}

bool ExportWmf(const ExportOptions& options)
{
    return WriteThroughTemporaryFile(options, [&](const char* temporary) {
        HMETAFILE metafile = RecordChart(options, temporary);
        DeleteMetaFile(metafile);  // the file stays
        return static_cast<bool>(metafile);
    });
}

// The metafile drawing played straight into a vector picture: the same
// shapes the clipboard's recording holds, written as they are drawn.
template <class Create, class Close>
bool DrawVectorPicture(const ExportOptions& options, const char* path, Create create, Close close)
{
    HDC picture = create(path);
    if (!picture)
        return false;
    DrawContext.hdc = picture;
    DrawContext.recordingMetafile = 1;
    RenderChart(layout, gridOptions, columns, ClientRect(options));
    DrawContext.recordingMetafile = 0;
    return close(picture);
}

bool ExportSvg(const ExportOptions& options)
{
    return WriteThroughTemporaryFile(options, [&](const char* temporary) {
        return DrawVectorPicture(
            options, temporary, [&](const char* path) { return CreateSvgFileDC(path, options.width, options.height); },
            CloseSvgDC);
    });
}

bool ExportPdf(const ExportOptions& options)
{
    return WriteThroughTemporaryFile(options, [&](const char* temporary) {
        return DrawVectorPicture(
            options, temporary,
            [&](const char* path) { return CreatePdfFileDC(path, options.width, options.height, "Vantrel! - Chart"); },
            ClosePdfDC);
    });
}

bool ExportPicture(const ExportOptions& options)
{
    switch (options.format) {
    case PictureFormat::Png: return ExportBitmap(options);
    case PictureFormat::Wmf: return ExportWmf(options);
    case PictureFormat::Svg: return ExportSvg(options);
    case PictureFormat::Pdf: return ExportPdf(options);
    }
    return false;
}

// An output that would lose a file: the data file itself, or something that
// is not a regular file. "" when the output may be written.
std::string CheckOutputFile(const ExportOptions& options)
{
    std::filesystem::path target;
    std::error_code error = ReplaceTarget(options.output, target);
    if (!error && SameFile(options.output, options.dataFile))
        error = FileError::SameAsInput;
    return error ? options.output + ": " + error.message() : "";
}

// The refusals the program's own dialogs would give, checked before drawing.
std::string CheckAgainstDocument(const ExportOptions& options)
{
    if (options.scheme > 0 && options.scheme >= schemeCount)
        return "--scheme " + std::to_string(options.scheme) + ": only " + std::to_string(schemeCount) +
               " colour schemes are loaded";
    if (options.kind == ChartKind::Bar && options.style > 0 && layout.minValue < 0)
        return "Bar charts with negative values must use\nthe Simple Bars type.";
    return "";
}

}  // namespace

int RunExportCommand(std::span<char* const> arguments, BatchApplication& application)
{
    ExportOptions options;
    if (std::string error = ParseExportOptions(arguments, options); !error.empty())
        return Fail(kUsageError, error + "\nTry 'vantrel --help' for more information.");
    if (!StyleExists(options.kind, options.style))
        return Fail(kUsageError, "--style " + std::to_string(options.style) + ": no such " +
                                     KindName(options.kind) + " style");

    if (std::string refusal = CheckOutputFile(options); !refusal.empty())
        return Fail(kFailure, refusal);

    // Start as the program does: the kind before the window, then the
    // window's defaults and settings, then the file.
    currentKind = ChartKind::Bar;
    SetWindowCreationDefaults();
    SetPlotRectangle(layout, options.width, options.height);
    if (LoadStartupSettings() != 0)
        std::fprintf(stderr, "vantrel: warning: an invalid color scheme value was detected; some colors may "
                             "not have been loaded properly\n");
    WarnAboutSettings();
    currentKind = options.kind;
    std::error_code failure;
    if (LoadResult result = LoadDataFile(options.dataFile, layout, columns, nullptr, &failure); result != LoadOk) {
        layout.columnCount = 0;
        return Fail(kFailure, options.dataFile + ": " + LoadFailureText(result, failure));
    }
    WarnIfCut(options.dataFile);

    int status = 0;
    if (std::string refusal = CheckAgainstDocument(options); !refusal.empty()) {
        status = Fail(kUsageError, refusal);
    } else {
        ApplyToEveryColumn(options);
        if (options.format == PictureFormat::Pdf) application.start();
        if (!ExportPicture(options))
            status = Fail(kFailure, options.output + ": " + std::strerror(errno));
    }
    FreeColumns(layout, columns);
    return status;
}
