#pragma once
// The device behind CreateMetaFile: every call becomes a Windows Metafile
// record. Objects get slots in the recording's own object table, lowest free
// slot first, exactly as a player assigns them; a stock object is recorded
// as a created object with its logical description. A clip rectangle is
// recorded as a saved state narrowed to it (SAVEDC, INTERSECTCLIPRECT), and
// the clip back to the whole device as that state restored (RESTOREDC) with
// the pen and brush in use selected again before anything is drawn with
// them: the records every reader honours.
// Records are collected in a fixed buffer that goes to the sink (memory or
// file) whenever the next record does not fit: no record allocates.

#include <array>
#include <memory>
#include <vector>

#include "platform/gdi/device.h"
#include "platform/gdi/metafile/metafile_codec.h"
#include "platform/gdi/metafile/recording_sink.h"

namespace gdi {

// The only device that listens to selections: it records each one as it
// comes. Drawing records hold no pen, brush or clip, so it passes over the
// state each drawing call brings.
class MetafileRecorder final : public Device, private SelectionListener {
public:
    explicit MetafileRecorder(std::unique_ptr<RecordingSink> sink);

    SelectionListener* selectionListener() override { return this; }
    void windowExtSet(POINT extent) override;
    void moveTo(POINT point) override;
    void lineTo(const PaintState&, POINT from, POINT to) override;
    void rectangle(const PaintState&, const RECT& box) override;
    void ellipse(const PaintState&, const RECT& box) override;
    void polygon(const PaintState&, std::span<const POINT> points) override;
    void polyline(const PaintState&, std::span<const POINT> points) override;
    // A recording holds no bitmaps: BitBlt into it fails.
    bool blit(const PaintState&, POINT, const Pixels&, int, int, int, int) override { return false; }

    // Adds the end record, fills in the header and hands over the recording;
    // nothing when the drawing did not fit the sink's limit or a write
    // failed.
    std::optional<wmf::Recording> finish();
    // Why the recording failed: the sink's error, else EIO past the limit;
    // none while it has not failed.
    std::error_code error() const;

private:
    void penSelected(HPEN handle, const LOGPEN& pen) override;
    void brushSelected(HBRUSH handle, const LOGBRUSH& brush) override;
    void clipSelected(HRGN handle, const std::optional<RECT>& box) override;
    void objectDeleted(HGDIOBJ handle) override;

    // False, and nothing written, once the recording would pass its limit
    // or the sink has failed.
    bool beginRecord(wmf::Function function, std::size_t paramWords);
    // Only after beginRecord, which made room for the whole record.
    void word(uint16_t value) { buffer_[used_++] = value; }
    // Encodes the record into the buffer.
    template <class Kind>
    void put(const Kind& record);
    // Hands the buffered words to the sink.
    void drain();
    // The slot of an object already in the table, else -1.
    int slotOf(HGDIOBJ handle) const;
    // Takes the lowest free slot for the object whose create record the
    // caller writes next.
    uint16_t takeSlot(HGDIOBJ handle);
    // A drawing record: the objects in use are selected again first if a
    // restore took them back.
    template <class Kind>
    void draw(const Kind& record);
    // SELECTOBJECT of the object's slot, if it has one.
    void reselect(HGDIOBJ handle);
    void reselectAfterRestore();

    // 128 Ki words (256 KiB): twice the largest record (a polygon of
    // kMaxPoints points), and few enough writes for a file of gigabytes.
    static constexpr std::size_t kBufferWords = std::size_t{1} << 17;

    std::unique_ptr<RecordingSink> sink_;
    std::array<uint16_t, kBufferWords> buffer_;
    std::size_t used_ = 0;
    std::size_t totalWords_ = 0;  // written and buffered
    std::vector<HGDIOBJ> slots_;  // no handle = free
    std::size_t largestRecord_ = 0;
    std::optional<POINT> windowExt_;
    // The pen and brush last selected, until deleted.
    HGDIOBJ pen_;
    HGDIOBJ brush_;
    // A SAVEDC whose state the clip narrowed is outstanding.
    bool clipSaved_ = false;
    // A RESTOREDC put back the pen and brush of its save; these are to be
    // selected again before the next drawing, unless the program selects
    // others first.
    bool penRestored_ = false;
    bool brushRestored_ = false;
    bool spoilt_ = false;
};

}  // namespace gdi
