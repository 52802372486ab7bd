#pragma once

#include "cli/export_options.h"
#include "platform/gdi/gdi_types.h"

#include <span>
#include <string>
#include <system_error>

// `vantrel --export OUT [options] FILE`: draws FILE as the main window would
// at the given client size and writes the picture to OUT (.png, .wmf, .svg,
// .pdf, or the --format given); OUT "-" is standard output and FILE "-"
// standard input. Returns the exit status: 0; 1 when the data file cannot
// be loaded or the picture cannot be written; 2 for bad options.
int RunExportCommand(std::span<char* const> arguments);

// The document as it stands (no options applied) drawn for a client area
// of `client` and written to path as `--export` writes it: through a
// temporary file renamed over path, refused when path is dataFile (""
// none) or no regular file. "" or why it failed, after "path: ".
std::string ExportDocumentPicture(PictureFormat format, const RECT& client, const std::string& path,
                                  const std::string& dataFile);

