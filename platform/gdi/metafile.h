#pragma once
// Metafile recordings: a device context that writes Windows Metafile records
// instead of pixels, and what can be done with the finished recording.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "platform/gdi/gdi_types.h"

// Starts a recording: in memory without a file name, else straight into the
// file, which is written as records are made (through a fixed buffer, so a
// recording of gigabytes needs no more memory than a small one). The file
// gets a placeable header (bounding box from the last SetWindowExt, 96 units
// per inch) and the same bytes SaveMetaFileFile writes of the same drawing
// recorded in memory. No context when the file cannot be created (error
// saying why).
HDC CreateMetaFile(const char* fileName, std::error_code& error);
HDC CreateMetaFile(const char* fileName);
// The same into a file the caller opened for writing, positioned at its
// start: the recording writes it through the descriptor, and the caller
// flushes, closes and, when the recording fails, removes it.
HDC CreateMetaFileOnDescriptor(int descriptor, std::error_code& error);
// Ends the recording, deletes its device context and returns the recording;
// nothing when it did not fit (512 MiB in memory, the format's 8 GiB in a
// file) or, for a file, when a write failed: the partial file is then
// removed. A file recording's handle reads the finished file (mapped when
// first read, never loaded): it plays back, dumps and saves like a memory recording, and the
// file must stay as it is until DeleteMetaFile, which leaves the file.
// error says why there is no recording.
HMETAFILE CloseMetaFile(HDC recordingDc, std::error_code& error);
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
// A copy of the recording with a placeable header; on failure no file is
// left at the path.
bool SaveMetaFileFile(HMETAFILE metafile, const std::filesystem::path& path,
                      uint16_t unitsPerInch = 96);

// A recording from metafile bytes, with or without a placeable header; no
// recording when the bytes are not a well-formed metafile.
HMETAFILE SetMetaFileBytes(std::span<const uint8_t> bytes);

// The last window extent the recording set, if any.
std::optional<POINT> GetMetaFileWindowExt(HMETAFILE metafile);
