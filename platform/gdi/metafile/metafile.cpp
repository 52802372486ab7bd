// CreateMetaFile, CloseMetaFile and what can be done with a recording: its
// bytes, its file with a placeable header, and reading it back from bytes.

#include "platform/gdi/metafile.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <type_traits>

#include "platform/gdi/raster/pixel_buffer.h"

#include "platform/gdi/objects/device_context.h"
#include "platform/gdi/metafile/metafile_codec.h"
#include "platform/gdi/metafile/metafile_recorder.h"
#include "platform/gdi/objects/object_table.h"

using namespace gdi::wmf;

namespace {

constexpr std::size_t kPlaceableHeaderBytes = kPlaceableHeaderWords * 2;

// The pointer is borrowed from the object in the table, so use it only while the handle is alive;
// null when the handle finds no recording.
const Recording* FindRecording(HMETAFILE metafile)
{
    const auto* object = gdi::Objects().findAs<gdi::MetafileObject>(metafile);
    return object ? object->recording.get() : nullptr;
}

// Each SetWindowExt overwrites the one before, so the last wins; a recording without one gives
// nullopt.
std::optional<POINT> LastWindowExt(std::span<const uint16_t> words)
{
    std::optional<POINT> extent;
    VisitRecords(words, [&extent](const auto& record) {
        if constexpr (std::is_same_v<std::decay_t<decltype(record)>, meta::SetWindowExt>) extent = record.extent;
    });
    return extent;
}

// The reader reports damage only as it gets there, so the loop runs it to its end before asking.
// Decode is not called: the verdict rests on the reader's own checks.
bool WellFormed(std::span<const uint16_t> words)
{
    RecordReader reader(words);
    while (reader.next()) {
    }
    return reader.headerValid() && !reader.malformed();
}

}  // namespace

HDC CreateMetaFile(const char* fileName, std::error_code& error)
{
    error.clear();
    // A null name selects memory, which leaves error clear; only the file sink can fail here.
    std::unique_ptr<gdi::RecordingSink> sink =
        fileName ? gdi::FileRecordingSink(fileName, error) : gdi::MemoryRecordingSink();
    if (!sink) return HDC{};
    // Ownership nests: the context holds the recorder, which holds the sink, so removing the
    // context from the table lets all three go.
    return gdi::AddDeviceContext(gdi::DeviceKind::Recording, std::make_unique<gdi::MetafileRecorder>(std::move(sink)));
}

HDC CreateMetaFileOnDescriptor(int descriptor, std::error_code& error)
{
    // The sink function clears error itself, so it is not cleared here.
    std::unique_ptr<gdi::RecordingSink> sink = gdi::DescriptorRecordingSink(descriptor, error);
    if (!sink) return HDC{};
    return gdi::AddDeviceContext(gdi::DeviceKind::Recording, std::make_unique<gdi::MetafileRecorder>(std::move(sink)));
}

HDC CreateMetaFile(const char* fileName)
{
    std::error_code ignored;
    return CreateMetaFile(fileName, ignored);
}

HMETAFILE CloseMetaFile(HDC recordingDc, std::error_code& error)
{
    error.clear();
    gdi::DeviceContext* context = gdi::DeviceContexts().find(recordingDc);
    // This must come before the removal: the static_cast below relies on the kind, and a handle of
    // another kind keeps its context.
    if (!context || context->kind() != gdi::DeviceKind::Recording) {
        error = std::error_code(EBADF, std::system_category());
        return HMETAFILE{};
    }
    // From here the handle is dead, even if finishing fails. The local owner keeps the recorder
    // alive until return, since its error is read after finish().
    std::unique_ptr<gdi::DeviceContext> closed = gdi::DeviceContexts().remove(recordingDc);
    auto& recorder = static_cast<gdi::MetafileRecorder&>(closed->device());
    std::optional<Recording> finished = recorder.finish();
    if (!finished) {
        // A recorder can fail without a code, as when a memory sink holds fewer words than the
        // header; EIO then stands in, so a failure never comes with an empty error.
        error = recorder.error() ? recorder.error() : std::error_code(EIO, std::system_category());
        return HMETAFILE{};
    }
    auto recording = std::make_shared<Recording>(std::move(*finished));
    return HMETAFILE(gdi::Objects().add(gdi::MetafileObject{std::move(recording)}));
}

HMETAFILE CloseMetaFile(HDC recordingDc)
{
    std::error_code ignored;
    return CloseMetaFile(recordingDc, ignored);
}

bool DeleteMetaFile(HMETAFILE metafile)
{
    // An HMETAFILE can be converted explicitly from any object handle, so the lookup as a
    // recording comes first; remove alone takes other kinds too.
    if (!FindRecording(metafile)) return false;
    return gdi::Objects().remove(metafile);
}

std::vector<uint8_t> GetMetaFileBytes(HMETAFILE metafile)
{
    const Recording* recording = FindRecording(metafile);
    // view() serves memory and file recordings alike; the bytes are a full copy, so they outlive
    // the handle.
    return recording ? BytesFromWords(recording->view()) : std::vector<uint8_t>{};
}

std::vector<uint8_t> GetPlaceableMetaFileBytes(HMETAFILE metafile, uint16_t unitsPerInch)
{
    const Recording* recording = FindRecording(metafile);
    if (!recording || unitsPerInch == 0) return {};
    // Without a window extent the bounding box collapses to 0, 0.
    const auto header = PlaceableHeader(recording->windowExt.value_or(POINT{0, 0}), unitsPerInch);
    std::vector<uint8_t> bytes = BytesFromWords(header);
    const std::vector<uint8_t> body = BytesFromWords(recording->view());
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

bool SaveMetaFileFile(HMETAFILE metafile, const std::filesystem::path& path, uint16_t unitsPerInch)
{
    const Recording* recording = FindRecording(metafile);
    if (!recording || unitsPerInch == 0) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    auto put = [&file](std::span<const uint16_t> words) {
        const std::vector<uint8_t> bytes = BytesFromWords(words);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    put(PlaceableHeader(recording->windowExt.value_or(POINT{0, 0}), unitsPerInch));
    // A piece at a time: a recording of hundreds of megabytes is not copied whole.
    constexpr std::size_t kPieceWords = std::size_t{1} << 16;
    const std::span<const uint16_t> words = recording->view();
    // 150000 words go out as pieces of 65536, 65536 and 18928. The loop also stops at the first
    // failed write.
    for (std::size_t at = 0; at < words.size() && file; at += kPieceWords)
        put(words.subspan(at, std::min(kPieceWords, words.size() - at)));
    // Closing flushes the stream's buffer and can still fail, so the state is tested only
    // afterwards.
    file.close();
    if (file) return true;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);  // no partial file stays behind
    return false;
}

HMETAFILE SetMetaFileBytes(std::span<const uint8_t> bytes)
{
    // The size test comes first, so the four key bytes exist and the subspan below stays in range.
    // Each pair is low byte first: 0x34, 0x12 gives 0x1234.
    const bool placeable =
        bytes.size() >= kPlaceableHeaderBytes &&
        JoinWords(static_cast<uint16_t>(bytes[0] | bytes[1] << 8),
                  static_cast<uint16_t>(bytes[2] | bytes[3] << 8)) == kPlaceableKey;
    if (placeable) bytes = bytes.subspan(kPlaceableHeaderBytes);
    std::vector<uint16_t> words = WordsFromBytes(bytes);
    if (!WellFormed(words)) return HMETAFILE{};
    auto recording = std::make_shared<Recording>();
    // The extent is taken before the words are moved away, and only after they passed the check
    // above.
    recording->windowExt = LastWindowExt(words);
    recording->words = std::move(words);
    return HMETAFILE(gdi::Objects().add(gdi::MetafileObject{std::move(recording)}));
}

std::optional<POINT> GetMetaFileWindowExt(HMETAFILE metafile)
{
    const Recording* recording = FindRecording(metafile);
    return recording ? recording->windowExt : std::nullopt;
}
