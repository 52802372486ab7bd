#pragma once
// The Windows Metafile stream: function words, the header and the framing
// of records (the parameters of each kind are the codec's). A metafile is a
// stream of little-endian 16-bit words: a 9-word header, then records of a
// 32-bit size (in words, counting the 3 words of size and function), a
// function word and the parameter words, ended by the end record (size 3,
// function 0).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace gdi::wmf {

// Function words. The low byte names the call; the high byte is, for most
// records, the number of parameter words.
enum Function : uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_RESTOREDC = 0x0127,
    META_SELECTCLIPREGION = 0x012C,
    META_SELECTOBJECT = 0x012D,
    META_DELETEOBJECT = 0x01F0,
    META_SETWINDOWEXT = 0x020C,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_CREATEREGION = 0x06FF,
};

constexpr uint16_t kHeaderWords = 9;
constexpr uint16_t kMetafileVersion = 0x0300;  // the version with device-independent bitmaps
constexpr uint16_t kMemoryMetafile = 1;
constexpr uint32_t kRecordHeaderWords = 3;
constexpr uint16_t kRegionObjectType = 6;
// Polygon and polyline point counts are one word in the record; a signed
// 16-bit count keeps every record far below the 32-bit size limit.
constexpr int kMaxPoints = INT16_MAX;

// The placeable header that goes before the standard words in a file: the
// picture's bounding box (0, 0, extent) in units of `unitsPerInch`.
constexpr std::size_t kPlaceableHeaderWords = 11;
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
std::array<uint16_t, kPlaceableHeaderWords> PlaceableHeader(POINT extent, uint16_t unitsPerInch);

class MappedWords;

// One finished recording: the complete word stream, header and end record
// included, either in memory or in the file it was recorded into.
struct Recording {
    std::vector<uint16_t> words;                // a memory recording
    std::shared_ptr<const MappedWords> file;    // a file recording (words stays empty)
    std::optional<POINT> windowExt;

    std::span<const uint16_t> view() const;
};

struct Record {
    uint16_t function = 0;
    std::span<const uint16_t> params;
};

// Walks the records of a word stream after its header. next() gives no
// record at the end record, at the end of the words, or when a record's size
// does not fit the stream (then malformed() is true).
class RecordReader {
public:
    explicit RecordReader(std::span<const uint16_t> words);
    std::optional<Record> next();
    bool malformed() const { return malformed_; }
    bool headerValid() const { return headerValid_; }

private:
    std::span<const uint16_t> words_;
    std::size_t position_ = 0;
    bool headerValid_ = false;
    bool malformed_ = false;
    bool finished_ = false;
};

// Little-endian words from bytes and back; an odd last byte is dropped.
std::vector<uint16_t> WordsFromBytes(std::span<const uint8_t> bytes);
std::vector<uint8_t> BytesFromWords(std::span<const uint16_t> words);

constexpr uint16_t LowWord(uint32_t value) { return static_cast<uint16_t>(value & 0xFFFF); }
constexpr uint16_t HighWord(uint32_t value) { return static_cast<uint16_t>(value >> 16); }
constexpr uint32_t JoinWords(uint16_t low, uint16_t high) { return uint32_t{low} | (uint32_t{high} << 16); }
constexpr int16_t AsCoordinate(uint16_t word) { return static_cast<int16_t>(word); }
constexpr uint16_t AsWord(int16_t coordinate) { return static_cast<uint16_t>(coordinate); }

}  // namespace gdi::wmf
