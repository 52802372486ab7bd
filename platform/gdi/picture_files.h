#pragma once
// Pictures written to files other programs open. Each file is replaced
// atomically: on failure (false, errno set) no partial file is left behind.

#include "platform/gdi/gdi_types.h"

#include <filesystem>

bool SaveBitmapPng(HBITMAP bitmap, const std::filesystem::path& path);
