#pragma once
// The device behind CreateMetaFile: every call becomes a Windows Metafile
// record. Objects get slots in the recording's own object table, lowest free
// slot first, exactly as a player assigns them; a stock object is recorded
// as a created object with its logical description.

#include <vector>

#include "platform/gdi/device.h"
#include "platform/gdi/metafile_records.h"

namespace gdi {

class MetafileRecorder final : public Device {
public:
    MetafileRecorder();

    void penSelected(HPEN handle, const LOGPEN& pen) override;
    void brushSelected(HBRUSH handle, const LOGBRUSH& brush) override;
    void clipSelected(HRGN handle, const std::optional<RECT>& box) override;
    void objectDeleted(HGDIOBJ handle) override;
    void windowExtSet(POINT extent) override;
    void moveTo(POINT point) override;
    void lineTo(POINT from, POINT to) override;
    void rectangle(const RECT& box) override;
    void ellipse(const RECT& box) override;
    void polygon(std::span<const POINT> points) override;
    void polyline(std::span<const POINT> points) override;
    // A recording holds no bitmaps: BitBlt into it fails.
    bool blit(POINT, const QImage&, int, int, int, int) override { return false; }

    // Adds the end record, fills in the header and hands over the words; no
    // words when the drawing did not fit the limit.
    wmf::Recording finish();

private:
    // False, and nothing written, once the recording would pass its limit.
    bool beginRecord(wmf::Function function, std::size_t paramWords);
    void word(uint16_t value) { words_.push_back(value); }
    void coordinate(int16_t value) { words_.push_back(wmf::AsWord(value)); }
    void color(COLORREF value);
    void points(std::span<const POINT> list);
    // The slot of an object already in the table, else -1.
    int slotOf(HGDIOBJ handle) const;
    // Takes the lowest free slot for the object whose create record the
    // caller writes next.
    uint16_t takeSlot(HGDIOBJ handle);
    void selectSlot(wmf::Function function, uint16_t slot);

    std::vector<uint16_t> words_;
    std::vector<HGDIOBJ> slots_;  // no handle = free
    std::size_t largestRecord_ = 0;
    std::optional<POINT> windowExt_;
    bool overflowed_ = false;
};

// 256 Mi words (512 MiB): many times the largest chart, and far from the
// 32-bit size fields of the format.
constexpr std::size_t kMaxRecordingWords = std::size_t{1} << 28;

}  // namespace gdi
