#pragma once
// Where a metafile recorder's words go. The recorder collects records in a
// fixed buffer and hands the sink a full buffer at a time; the first
// kHeaderWords words it writes are placeholders for the header, which the
// sink puts in place when the recording ends.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <system_error>

#include "platform/gdi/metafile/metafile_records.h"

namespace gdi {

class RecordingSink {
public:
    virtual ~RecordingSink() = default;

    // The most words the recording may hold, header and end record included.
    virtual std::size_t capacityWords() const = 0;
    // Appends the words; false, now and for every later call, once a write
    // has failed.
    virtual bool write(std::span<const uint16_t> words) = 0;
    // Puts the header over its placeholders and hands over the recording;
    // nothing when a write failed (a file is then removed).
    virtual std::optional<wmf::Recording> finish(std::span<const uint16_t, wmf::kHeaderWords> header,
                                                 std::optional<POINT> windowExt) = 0;
    // Why a write or the finish failed; none while all went well.
    virtual std::error_code error() const { return {}; }
};

// Words kept in one vector in memory.
std::unique_ptr<RecordingSink> MemoryRecordingSink();

// Words written to the file as they come, behind a placeable header whose
// bounding box is the last window extent (96 units per inch, as
// SaveMetaFileFile writes by default). Nothing when the file cannot be
// created or is not a regular file, error then saying why. A sink that is
// destroyed unfinished, or whose writes failed, removes its file.
std::unique_ptr<RecordingSink> FileRecordingSink(const std::filesystem::path& path, std::error_code& error);
// The same into a file the caller opened for writing (positioned at its
// start), and flushes, closes and removes: the sink only writes it.
std::unique_ptr<RecordingSink> DescriptorRecordingSink(int descriptor, std::error_code& error);

// The in-memory limit: 256 Mi words (512 MiB). The largest chart goes to a
// file instead.
constexpr std::size_t kMaxRecordingWords = std::size_t{1} << 28;
// A file recording is limited by the format's 32-bit size in words (8 GiB).
constexpr std::size_t kMaxFileRecordingWords = UINT32_MAX;

}  // namespace gdi
