/*
 * Walks the framing of a Windows Metafile word stream and converts such streams to and from bytes.
 * The reader's constructor steps over the header, then next() reads the record at position_ and
 * moves past it, until the end record or a framing error stops it for good. The records it returns
 * are views into the caller's words, which must outlive them.
 */
#include "platform/gdi/metafile/metafile_records.h"

#include "platform/gdi/metafile/mapped_words.h"

namespace gdi::wmf {

RecordReader::RecordReader(std::span<const uint16_t> words) : words_(words)
{
    if (words_.size() < kHeaderWords) {
        malformed_ = true;
        return;
    }
    // The header gives its own length, so one longer than nine words is skipped whole.
    const uint16_t headerWords = words_[1];
    headerValid_ = headerWords >= kHeaderWords && headerWords <= words_.size();
    malformed_ = !headerValid_;
    position_ = headerValid_ ? headerWords : words_.size();
}

std::optional<Record> RecordReader::next()
{
    if (malformed_ || finished_) return std::nullopt;
    if (position_ + kRecordHeaderWords > words_.size()) {
        malformed_ = true;  // the stream stops before its end record
        return std::nullopt;
    }
    const uint32_t size = JoinWords(words_[position_], words_[position_ + 1]);
    const uint16_t function = words_[position_ + 2];
    // The check above keeps position_ within the stream, so the subtraction cannot wrap, as adding
    // a huge size to position_ could. Size 0 would leave position_ unmoved and repeat the record
    // forever.
    if (size < kRecordHeaderWords || size > words_.size() - position_) {
        malformed_ = true;
        return std::nullopt;
    }
    if (function == META_EOF) {
        finished_ = true;
        return std::nullopt;
    }
    Record record{function, words_.subspan(position_ + kRecordHeaderWords, size - kRecordHeaderWords)};
    position_ += size;
    return record;
}

std::array<uint16_t, kPlaceableHeaderWords> PlaceableHeader(POINT extent, uint16_t unitsPerInch)
{
    std::array<uint16_t, kPlaceableHeaderWords> header = {
        LowWord(kPlaceableKey),
        HighWord(kPlaceableKey),
        0,  // no handle: the picture is on file
        0,
        0,
        AsWord(extent.x),
        AsWord(extent.y),
        unitsPerInch,
        0,  // reserved
        0,
        0,  // checksum: the XOR of the ten words before it
    };
    // Stops one short of the end, so the checksum, which starts at 0, is not folded into itself.
    for (std::size_t i = 0; i + 1 < header.size(); ++i) header.back() ^= header[i];
    return header;
}

std::span<const uint16_t> Recording::view() const
{
    return file ? file->words() : std::span<const uint16_t>(words);
}

std::vector<uint16_t> WordsFromBytes(std::span<const uint8_t> bytes)
{
    std::vector<uint16_t> words(bytes.size() / 2);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return words;
}

std::vector<uint8_t> BytesFromWords(std::span<const uint16_t> words)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(words.size() * 2);
    for (uint16_t word : words) {
        bytes.push_back(static_cast<uint8_t>(word & 0xFF));
        bytes.push_back(static_cast<uint8_t>(word >> 8));
    }
    return bytes;
}

}  // namespace gdi::wmf
