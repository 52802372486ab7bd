#pragma once
// Pictures written to files other programs open. Each file is replaced
// atomically: on failure (false, error saying why) no partial file is left
// behind.

#include "platform/gdi/gdi_types.h"
// The vector pictures: SVG (no Qt), and PDF (vantrel_gdi_qt: only programs
// that link Qt may call it).
#include "platform/gdi/pdf/pdf_picture.h"
#include "platform/gdi/svg/svg_picture.h"

#include <filesystem>
#include <string>
#include <system_error>

bool SaveBitmapPng(HBITMAP bitmap, const std::filesystem::path& path, std::error_code& error);
bool SaveBitmapPng(HBITMAP bitmap, const std::filesystem::path& path);

// The bytes of that file, which the clipboard offers too, so that a paste
// gives what an export writes. Empty when there is no picture.
std::string BitmapPngBytes(HBITMAP bitmap);
