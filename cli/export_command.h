#pragma once

#include "cli/export_options.h"
#include "platform/gdi/gdi_types.h"

#include <span>
#include <string>
#include <system_error>

// Writes the PDF picture of the document as drawn for `options` to path;
// the error that stopped it, if any. Qt paints PDF pages, so only the
// Qt-linked program has one.
using PdfWriter = std::error_code (*)(const ExportOptions& options, const std::string& path);

// `vantrel --export OUT [options] FILE`: draws FILE as the main window would
// at the given client size and writes the picture to OUT (.png, .wmf, .svg,
// .pdf, or the --format given); OUT "-" is standard output and FILE "-"
// standard input. A PDF picture needs writePdf (without it the export fails
// as not supported). Returns the exit status: 0; 1 when the data file cannot
// be loaded or the picture cannot be written; 2 for bad options.
int RunExportCommand(std::span<char* const> arguments, PdfWriter writePdf);

// The document as it stands (no options applied) drawn for a client area
// of `client` and written to path as `--export` writes it: through a
// temporary file renamed over path, refused when path is dataFile (""
// none) or no regular file. "" or why it failed, after "path: ".
std::string ExportDocumentPicture(PictureFormat format, const RECT& client, const std::string& path,
                                  const std::string& dataFile, PdfWriter writePdf);

// Whether the arguments after --export are good and ask for a PDF picture.
bool ExportsPdf(std::span<char* const> arguments);
