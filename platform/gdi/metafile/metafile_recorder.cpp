/*
 * Turns the selections and drawing calls it is told of into metafile records. Each record is
 * measured, encoded in place in a fixed buffer and drained to the sink when the next one does not
 * fit. Handles become slot numbers, and clip changes become save and restore pairs, after which
 * the pen and brush are selected again only when something needs them. The first failure spoils
 * the recording for good: later records are refused and finish() returns nothing.
 */
#include "platform/gdi/metafile/metafile_recorder.h"

#include <algorithm>
#include <cerrno>

namespace gdi {

using namespace wmf;

namespace {
// A clip box holding this is the whole device: the program's reset.
constexpr int16_t kWholeDeviceEdge = 32000;

bool CoversTheDevice(const RECT& box)
{
    // The far edges need only reach 32000, so (0, 0, 32000, 32000) counts as a reset while (1, 0,
    // 32000, 32000) is a real clip.
    return box.left <= 0 && box.top <= 0 && box.right >= kWholeDeviceEdge && box.bottom >= kWholeDeviceEdge;
}
}  // namespace

MetafileRecorder::MetafileRecorder(std::unique_ptr<RecordingSink> sink) : sink_(std::move(sink))
{
    static_assert(kRecordHeaderWords + 1 + 2 * std::size_t{kMaxPoints} <= kBufferWords,
                  "the largest record fits the buffer");
    // Placeholders for the header, filled in by finish().
    std::fill_n(buffer_.begin(), kHeaderWords, uint16_t{0});
    // The header counts towards the total from the start, so the capacity check and the size in
    // the header both include it.
    used_ = totalWords_ = kHeaderWords;
}

void MetafileRecorder::drain()
{
    if (used_ == 0) return;
    // The write stands first so that it always runs; the old flag is then merged in, so a later
    // success cannot clear an earlier failure.
    spoilt_ = !sink_->write(std::span(buffer_).first(used_)) || spoilt_;
    used_ = 0;
}

// On true the record's header words are in the buffer and the caller must add exactly paramWords
// words; on false nothing of the record was written or counted.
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
    // The size is in words, low word first, and includes the record header: four parameters after
    // three header words give 7.
    word(LowWord(static_cast<uint32_t>(size)));
    word(HighWord(static_cast<uint32_t>(size)));
    word(function);
    return true;
}

template <class Kind>
void MetafileRecorder::put(const Kind& record)
{
    const std::size_t params = ParamWords(record);
    if (!beginRecord(Kind::kFunction, params)) return;
    // Taken only after beginRecord, which may drain the buffer and so move used_.
    ParamWriter out(std::span<uint16_t>(buffer_).subspan(used_, params));
    Encode(record, out);
    used_ += params;
}

int MetafileRecorder::slotOf(HGDIOBJ handle) const
{
    const auto found = std::find(slots_.begin(), slots_.end(), handle);
    return found == slots_.end() ? -1 : static_cast<int>(found - slots_.begin());
}

uint16_t MetafileRecorder::takeSlot(HGDIOBJ handle)
{
    // The lowest free slot, because a create record does not carry its number and the player has
    // to arrive at the same one. With slots 0 to 2 taken and 1 deleted, the next object gets 1.
    const auto free = std::find(slots_.begin(), slots_.end(), HGDIOBJ{});
    if (free != slots_.end()) {
        *free = handle;
        return static_cast<uint16_t>(free - slots_.begin());
    }
    slots_.push_back(handle);
    return static_cast<uint16_t>(slots_.size() - 1);
}

template <class Kind>
void MetafileRecorder::draw(const Kind& record)
{
    reselectAfterRestore();
    put(record);
}

void MetafileRecorder::reselectAfterRestore()
{
    if (penRestored_) reselect(pen_);
    if (brushRestored_) reselect(brush_);
    penRestored_ = brushRestored_ = false;
}

void MetafileRecorder::reselect(HGDIOBJ handle)
{
    // An empty handle would match a freed slot, so it is turned away before the search.
    const int slot = handle ? slotOf(handle) : -1;
    if (slot >= 0) put(meta::SelectObject{static_cast<uint16_t>(slot)});
}

void MetafileRecorder::penSelected(HPEN handle, const LOGPEN& pen)
{
    if (slotOf(handle) < 0) {
        takeSlot(handle);
        put(meta::CreatePenIndirect{pen});
    }
    reselect(handle);
    pen_ = handle;
    // The select record just written already replaces the restored pen, so the next draw need not
    // repeat it.
    penRestored_ = false;
}

void MetafileRecorder::brushSelected(HBRUSH handle, const LOGBRUSH& brush)
{
    if (slotOf(handle) < 0) {
        takeSlot(handle);
        put(meta::CreateBrushIndirect{brush});
    }
    reselect(handle);
    brush_ = handle;
    brushRestored_ = false;
}

void MetafileRecorder::clipSelected(HRGN, const std::optional<RECT>& box)
{
    // Readers narrow the clip of the current state cumulatively: a new clip
    // first goes back to the state saved before the last one. The restored
    // state has the pen and brush of its save, so those in use are selected
    // again before they draw (or are saved).
    if (clipSaved_) {
        put(meta::RestoreDC{-1});
        clipSaved_ = false;
        // Only marked here: a pen or brush chosen before the next draw makes selecting the old one
        // needless.
        penRestored_ = brushRestored_ = true;
    }
    if (!box || CoversTheDevice(*box)) return;
    reselectAfterRestore();
    put(meta::SaveDC{});
    put(meta::IntersectClipRect{*box});
    // Clip A followed by clip B thus gives save, intersect A, restore -1, save, intersect B, with
    // at most one save open at a time.
    clipSaved_ = true;
}

void MetafileRecorder::objectDeleted(HGDIOBJ handle)
{
    const int slot = slotOf(handle);
    if (slot < 0) return;
    put(meta::DeleteObject{static_cast<uint16_t>(slot)});
    // Emptied rather than erased, so the slots after it keep their numbers.
    slots_[static_cast<std::size_t>(slot)] = HGDIOBJ{};
    if (handle == pen_) pen_ = HGDIOBJ{};
    if (handle == brush_) brush_ = HGDIOBJ{};
}

void MetafileRecorder::windowExtSet(POINT extent)
{
    put(meta::SetWindowExt{extent});
    windowExt_ = extent;
}

// Moving uses neither pen nor brush, so it skips the reselection that the drawing records go
// through.
void MetafileRecorder::moveTo(POINT point) { put(meta::MoveTo{point}); }
void MetafileRecorder::lineTo(const PaintState&, POINT, POINT to) { draw(meta::LineTo{to}); }
void MetafileRecorder::rectangle(const PaintState&, const RECT& box) { draw(meta::Rectangle{box}); }
void MetafileRecorder::ellipse(const PaintState&, const RECT& box) { draw(meta::Ellipse{box}); }
void MetafileRecorder::polygon(const PaintState&, std::span<const POINT> list) { draw(meta::Polygon{list}); }
void MetafileRecorder::polyline(const PaintState&, std::span<const POINT> list) { draw(meta::Polyline{list}); }

std::error_code MetafileRecorder::error() const
{
    // The sink's own error is the more exact one; EIO stands for a recording spoilt without it,
    // such as one that outgrew the capacity.
    if (const std::error_code error = sink_->error()) return error;
    return spoilt_ ? std::error_code(EIO, std::system_category()) : std::error_code{};
}

std::optional<Recording> MetafileRecorder::finish()
{
    // Freed slots stay in the list, so its size is the most slots ever in use at once, not the
    // number of objects created.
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
    // Without any other record the end record is the largest.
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
