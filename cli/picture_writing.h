#pragma once
// How the export writes its pictures, for each of the formats: into a
// temporary file renamed over the output once complete, and vector pictures
// drawn straight into their device context.

#include "app/chart_pictures.h"
#include "cli/export_options.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/atomic_file.h"

#include <string>
#include <system_error>

inline RECT ClientRect(const ExportOptions& options) { return RECT{0, 0, options.width, options.height}; }

// Writes the picture into a temporary file beside path (or beside the file
// its links lead to), as it is drawn, and renames it over path once
// complete; on failure path is as it was. write(file) writes through
// file.descriptor() and gives the error that stopped it, none when it
// succeeded; so does this.
template <class Write>
std::error_code WriteThroughTemporaryFile(const std::string& path, Write write)
{
    AtomicFileReplacement file(path);
    std::error_code error = file.error();
    if (!error)
        error = write(file);
    if (!error)
        error = file.commit();
    return error;
}

// The metafile drawing played straight into a vector picture: the same
// shapes the clipboard's recording holds, written as they are drawn.
// create(error) and close(dc, error) say why they failed.
template <class Create, class Close>
std::error_code DrawVectorPicture(const ExportOptions& options, Create create, Close close)
{
    std::error_code error;
    HDC picture = create(error);
    if (!picture)
        return error;
    DrawChartAsRecorded(picture, ClientRect(options));
    close(picture, error);
    return error;
}
