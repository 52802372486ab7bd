#pragma once
// PDF pictures of the drawing: one vector page the size of the picture at
// 96 device units per inch, drawn as the device context is drawn into.

#include <string_view>
#include <system_error>

#include "platform/gdi/gdi_types.h"

// A new file at the path (replacing what was there); no context, and error
// saying why, for a size that is not positive or when the file cannot be
// created.
HDC CreatePdfFileDC(const char* path, int16_t width, int16_t height, std::string_view title, std::error_code& error);
HDC CreatePdfFileDC(const char* path, int16_t width, int16_t height, std::string_view title);
// The same into a file the caller opened for writing, positioned at its
// start, and closes: the page is written and flushed through the descriptor.
HDC CreatePdfDescriptorDC(int descriptor, int16_t width, int16_t height, std::string_view title,
                          std::error_code& error);
// Ends the page and the file and deletes the context; false, and error
// saying why, when writing failed or dc is no PDF context.
bool ClosePdfDC(HDC dc, std::error_code& error);
bool ClosePdfDC(HDC dc);
