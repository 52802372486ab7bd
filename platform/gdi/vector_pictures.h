#pragma once
// SVG and PDF pictures of the drawing: device contexts that write the
// picture as it is drawn, to a file or any byte sink, in bounded memory.
// A picture is `width` x `height` device units at 96 units per inch (one
// unit is one screen pixel): an SVG of that many px, a PDF page of
// 0.75 points per unit.

#include <string_view>
#include <system_error>

#include "platform/gdi/byte_sink.h"
#include "platform/gdi/gdi_types.h"

// Writes into the sink, which must outlive the context. No context for a
// size that is not positive.
HDC CreateSvgDC(gdi::ByteSink& sink, int16_t width, int16_t height);
HDC CreatePdfDC(gdi::ByteSink& sink, int16_t width, int16_t height, std::string_view title);
// Write into a new file at the path (replacing what was there). No context,
// and error saying why, for a size that is not positive or when the file
// cannot be created.
HDC CreateSvgFileDC(const char* path, int16_t width, int16_t height, std::error_code& error);
HDC CreateSvgFileDC(const char* path, int16_t width, int16_t height);
HDC CreatePdfFileDC(const char* path, int16_t width, int16_t height, std::string_view title, std::error_code& error);
HDC CreatePdfFileDC(const char* path, int16_t width, int16_t height, std::string_view title);

// Writes the end of an SVG or PDF picture, closes a file of its own and
// deletes the context; false, and error saying why (as its sink says, else
// EIO), when a write failed or dc is no such context.
bool ClosePictureDC(HDC dc, std::error_code& error);
bool ClosePictureDC(HDC dc);

// The recording played back into an SVG picture of its window extent (or
// the fallback size when it set none); false when a write failed.
bool WriteMetaFileSvg(HMETAFILE metafile, gdi::ByteSink& sink, POINT fallbackSize);
