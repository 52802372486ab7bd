#pragma once
// SVG pictures of the drawing: a device context that writes SVG as it is
// drawn into, to a file or any byte sink, in bounded memory. The picture is
// `width` x `height` device units with its physical size at 96 units per
// inch (one unit is one screen pixel).

#include "platform/gdi/byte_sink.h"
#include "platform/gdi/gdi_types.h"

#include <system_error>

// Writes into the sink, which must outlive the context. No context for a
// size that is not positive.
HDC CreateSvgDC(gdi::ByteSink& sink, int16_t width, int16_t height);
// Writes into a new file at the path (replacing what was there). No context,
// and error saying why, when the file cannot be created.
HDC CreateSvgFileDC(const char* path, int16_t width, int16_t height, std::error_code& error);
HDC CreateSvgFileDC(const char* path, int16_t width, int16_t height);
// Writes the end of the picture, closes a file and deletes the context;
// false, and error saying why, when a write failed or dc is no SVG context.
bool CloseSvgDC(HDC dc, std::error_code& error);
bool CloseSvgDC(HDC dc);

// The recording played back into an SVG picture of its window extent (or
// the fallback size when it set none); false when a write failed.
bool WriteMetaFileSvg(HMETAFILE metafile, gdi::ByteSink& sink, POINT fallbackSize);
