#include "platform/gdi/metafile/metafile_recorder.h"

#include <algorithm>

namespace gdi {

using namespace wmf;

namespace {
// A rectangular region: the 11-word region header and one scan of 6 words.
constexpr std::size_t kRectRegionWords = 17;
constexpr uint16_t kRectRegionBytes = kRectRegionWords * 2;
}  // namespace

MetafileRecorder::MetafileRecorder(std::unique_ptr<RecordingSink> sink) : sink_(std::move(sink))
{
    static_assert(kRecordHeaderWords + 1 + 2 * std::size_t{kMaxPoints} <= kBufferWords,
                  "the largest record fits the buffer");
    // Placeholders for the header, filled in by finish().
    std::fill_n(buffer_.begin(), kHeaderWords, uint16_t{0});
    used_ = totalWords_ = kHeaderWords;
}

void MetafileRecorder::drain()
{
    if (used_ == 0) return;
    spoilt_ = !sink_->write(std::span(buffer_).first(used_)) || spoilt_;
    used_ = 0;
}

bool MetafileRecorder::beginRecord(Function function, std::size_t paramWords)
{
    const std::size_t size = kRecordHeaderWords + paramWords;
    // Room for this record and the end record, or the recording is spoilt.
    if (spoilt_ || totalWords_ + size + kRecordHeaderWords > sink_->capacityWords()) {
        spoilt_ = true;
        return false;
    }
    if (used_ + size > buffer_.size()) {
        drain();
        if (spoilt_) return false;  // the sink failed: stop recording at once
    }
    totalWords_ += size;
    largestRecord_ = std::max(largestRecord_, size);
    word(LowWord(static_cast<uint32_t>(size)));
    word(HighWord(static_cast<uint32_t>(size)));
    word(function);
    return true;
}

void MetafileRecorder::color(COLORREF value)
{
    word(LowWord(value));
    word(HighWord(value));
}

void MetafileRecorder::points(std::span<const POINT> list)
{
    word(static_cast<uint16_t>(list.size()));
    for (const POINT& point : list) {
        coordinate(point.x);
        coordinate(point.y);
    }
}

int MetafileRecorder::slotOf(HGDIOBJ handle) const
{
    const auto found = std::find(slots_.begin(), slots_.end(), handle);
    return found == slots_.end() ? -1 : static_cast<int>(found - slots_.begin());
}

uint16_t MetafileRecorder::takeSlot(HGDIOBJ handle)
{
    const auto free = std::find(slots_.begin(), slots_.end(), HGDIOBJ{});
    if (free != slots_.end()) {
        *free = handle;
        return static_cast<uint16_t>(free - slots_.begin());
    }
    slots_.push_back(handle);
    return static_cast<uint16_t>(slots_.size() - 1);
}

void MetafileRecorder::selectSlot(Function function, uint16_t slot)
{
    if (!beginRecord(function, 1)) return;
    word(slot);
}

void MetafileRecorder::penSelected(HPEN handle, const LOGPEN& pen)
{
    int slot = slotOf(handle);
    if (slot < 0) {
        slot = takeSlot(handle);
        if (!beginRecord(META_CREATEPENINDIRECT, 5)) return;
        word(pen.lopnStyle);
        coordinate(pen.lopnWidth.x);
        coordinate(pen.lopnWidth.y);
        color(pen.lopnColor);
    }
    selectSlot(META_SELECTOBJECT, static_cast<uint16_t>(slot));
}

void MetafileRecorder::brushSelected(HBRUSH handle, const LOGBRUSH& brush)
{
    int slot = slotOf(handle);
    if (slot < 0) {
        slot = takeSlot(handle);
        if (!beginRecord(META_CREATEBRUSHINDIRECT, 4)) return;
        word(brush.lbStyle);
        color(brush.lbColor);
        word(static_cast<uint16_t>(brush.lbHatch));
    }
    selectSlot(META_SELECTOBJECT, static_cast<uint16_t>(slot));
}

void MetafileRecorder::clipSelected(HRGN handle, const std::optional<RECT>& box)
{
    // Clipping back to the whole device has no record that every player
    // reads alike; the program clips to regions only.
    if (!handle || !box) return;
    int slot = slotOf(handle);
    if (slot < 0) {
        slot = takeSlot(handle);
        const bool empty = box->left == box->right || box->top == box->bottom;
        if (!beginRecord(META_CREATEREGION, empty ? 11 : kRectRegionWords)) return;
        word(0);                   // next in chain
        word(kRegionObjectType);
        word(0);                   // object count, unused
        word(0);
        word(empty ? 22 : kRectRegionBytes);
        word(empty ? 0 : 1);       // scans
        word(empty ? 0 : 2);       // most x coordinates in one scan
        coordinate(box->left);
        coordinate(box->top);
        coordinate(box->right);
        coordinate(box->bottom);
        if (!empty) {
            word(2);  // x coordinates in this scan
            coordinate(box->top);
            coordinate(box->bottom);
            coordinate(box->left);
            coordinate(box->right);
            word(2);
        }
    }
    selectSlot(META_SELECTCLIPREGION, static_cast<uint16_t>(slot));
}

void MetafileRecorder::objectDeleted(HGDIOBJ handle)
{
    const int slot = slotOf(handle);
    if (slot < 0) return;
    selectSlot(META_DELETEOBJECT, static_cast<uint16_t>(slot));
    slots_[static_cast<std::size_t>(slot)] = HGDIOBJ{};
}

void MetafileRecorder::windowExtSet(POINT extent)
{
    if (!beginRecord(META_SETWINDOWEXT, 2)) return;
    coordinate(extent.y);
    coordinate(extent.x);
    windowExt_ = extent;
}

void MetafileRecorder::moveTo(POINT point)
{
    if (!beginRecord(META_MOVETO, 2)) return;
    coordinate(point.y);
    coordinate(point.x);
}

void MetafileRecorder::lineTo(POINT, POINT to)
{
    if (!beginRecord(META_LINETO, 2)) return;
    coordinate(to.y);
    coordinate(to.x);
}

void MetafileRecorder::rectangle(const RECT& box)
{
    if (!beginRecord(META_RECTANGLE, 4)) return;
    coordinate(box.bottom);
    coordinate(box.right);
    coordinate(box.top);
    coordinate(box.left);
}

void MetafileRecorder::ellipse(const RECT& box)
{
    if (!beginRecord(META_ELLIPSE, 4)) return;
    coordinate(box.bottom);
    coordinate(box.right);
    coordinate(box.top);
    coordinate(box.left);
}

void MetafileRecorder::polygon(std::span<const POINT> list)
{
    if (!beginRecord(META_POLYGON, 1 + 2 * list.size())) return;
    points(list);
}

void MetafileRecorder::polyline(std::span<const POINT> list)
{
    if (!beginRecord(META_POLYLINE, 1 + 2 * list.size())) return;
    points(list);
}

std::optional<Recording> MetafileRecorder::finish()
{
    const auto objectCount = static_cast<uint16_t>(slots_.size());
    slots_.clear();
    if (spoilt_) return std::nullopt;
    // Past the limit check: every record left room for this one.
    if (used_ + kRecordHeaderWords > buffer_.size()) drain();
    word(kRecordHeaderWords);
    word(0);
    word(META_EOF);
    totalWords_ += kRecordHeaderWords;
    drain();
    if (spoilt_) return std::nullopt;
    largestRecord_ = std::max<std::size_t>(largestRecord_, kRecordHeaderWords);
    const auto totalWords = static_cast<uint32_t>(totalWords_);
    const auto largest = static_cast<uint32_t>(largestRecord_);
    const uint16_t header[kHeaderWords] = {
        kMemoryMetafile,
        kHeaderWords,
        kMetafileVersion,
        LowWord(totalWords),
        HighWord(totalWords),
        objectCount,  // the object table a player needs
        LowWord(largest),
        HighWord(largest),
        0,  // no parameters
    };
    return sink_->finish(header, windowExt_);
}

}  // namespace gdi
