#pragma once
// Metafile recordings: a device context that writes Windows Metafile records
// instead of pixels, and what can be done with the finished recording.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/gdi_types.h"

// Starts a memory recording. Only memory recordings exist: a file name
// gives no context (save the finished recording with SaveMetaFileFile).
HDC CreateMetaFile(const char* fileName);
// Ends the recording, deletes its device context and returns the recording.
HMETAFILE CloseMetaFile(HDC recordingDc);
bool DeleteMetaFile(HMETAFILE metafile);

// Plays every record into the device context. Objects the recording creates
// are deleted at the end, and the context gets back the pen, brush and clip
// it had before.
bool PlayMetaFile(HDC dc, HMETAFILE metafile);

// The standard metafile bytes (header, records, end record), as the
// clipboard and other programs take them.
std::vector<uint8_t> GetMetaFileBytes(HMETAFILE metafile);
// The same behind a placeable header that gives the picture's bounding box
// (0, 0, window extent) in units of `unitsPerInch`; the default makes one
// device unit one screen pixel (96 per inch).
std::vector<uint8_t> GetPlaceableMetaFileBytes(HMETAFILE metafile, uint16_t unitsPerInch = 96);
bool SaveMetaFileFile(HMETAFILE metafile, const std::filesystem::path& path,
                      uint16_t unitsPerInch = 96);

// A recording from metafile bytes, with or without a placeable header; no
// recording when the bytes are not a well-formed metafile.
HMETAFILE SetMetaFileBytes(std::span<const uint8_t> bytes);

// The last window extent the recording set, if any.
std::optional<POINT> GetMetaFileWindowExt(HMETAFILE metafile);
