// PlayMetaFile: every record becomes the drawing call it stands for, on the
// target device context, through the same calls the program makes.

#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile/metafile_records.h"
#include "platform/gdi/object_table.h"

using namespace gdi::wmf;

namespace {

// The player's object table: a create record takes the lowest free slot,
// as the recorder assumed.
class PlaybackObjects {
public:
    void add(HGDIOBJ object)
    {
        for (HGDIOBJ& slot : slots_) {
            if (!slot) {
                slot = object;
                return;
            }
        }
        slots_.push_back(object);
    }
    HGDIOBJ at(uint16_t slot) const { return slot < slots_.size() ? slots_[slot] : HGDIOBJ{}; }
    void remove(uint16_t slot)
    {
        if (slot < slots_.size()) {
            DeleteObject(slots_[slot]);
            slots_[slot] = HGDIOBJ{};
        }
    }
    ~PlaybackObjects()
    {
        for (HGDIOBJ object : slots_)
            if (object) DeleteObject(object);
    }

private:
    std::vector<HGDIOBJ> slots_;
};

class Player {
public:
    explicit Player(HDC dc) : dc_(dc) {}
    void play(const Record& record);

private:
    bool has(const Record& record, std::size_t words) const { return record.params.size() >= words; }
    int16_t at(const Record& record, std::size_t index) const { return AsCoordinate(record.params[index]); }
    std::span<const POINT> pointList(const Record& record);
    void createRegion(const Record& record);

    HDC dc_;
    PlaybackObjects objects_;
    std::vector<POINT> points_;
};

std::span<const POINT> Player::pointList(const Record& record)
{
    points_.clear();
    if (!has(record, 1)) return {};
    const std::size_t count = record.params[0];
    if (record.params.size() < 1 + 2 * count) return {};
    for (std::size_t i = 0; i < count; ++i) points_.push_back(POINT{at(record, 1 + 2 * i), at(record, 2 + 2 * i)});
    return points_;
}

void Player::createRegion(const Record& record)
{
    // Only the bounding box is used: the program records rectangles only.
    if (!has(record, 11)) {
        objects_.add(HGDIOBJ{});
        return;
    }
    const bool empty = record.params[5] == 0;
    objects_.add(empty ? CreateRectRgn(0, 0, 0, 0)
                       : CreateRectRgn(at(record, 7), at(record, 8), at(record, 9), at(record, 10)));
}

void Player::play(const Record& record)
{
    switch (record.function) {
    case META_SETWINDOWEXT:
        if (has(record, 2)) SetWindowExt(dc_, at(record, 1), at(record, 0));
        break;
    case META_CREATEPENINDIRECT:
        objects_.add(has(record, 5)
                         ? CreatePenIndirect(LOGPEN{record.params[0], POINT{at(record, 1), at(record, 2)},
                                                    JoinWords(record.params[3], record.params[4])})
                         : HPEN{});
        break;
    case META_CREATEBRUSHINDIRECT:
        objects_.add(has(record, 4)
                         ? CreateBrushIndirect(LOGBRUSH{record.params[0],
                                                        JoinWords(record.params[1], record.params[2]),
                                                        at(record, 3)})
                         : HBRUSH{});
        break;
    case META_CREATEREGION:
        createRegion(record);
        break;
    case META_SELECTOBJECT:
        if (has(record, 1)) SelectObject(dc_, objects_.at(record.params[0]));
        break;
    case META_SELECTCLIPREGION:
        if (has(record, 1)) SelectClipRgn(dc_, HRGN(objects_.at(record.params[0])));
        break;
    case META_DELETEOBJECT:
        if (has(record, 1)) objects_.remove(record.params[0]);
        break;
    case META_MOVETO:
        if (has(record, 2)) MoveTo(dc_, at(record, 1), at(record, 0));
        break;
    case META_LINETO:
        if (has(record, 2)) LineTo(dc_, at(record, 1), at(record, 0));
        break;
    case META_RECTANGLE:
        if (has(record, 4)) Rectangle(dc_, at(record, 3), at(record, 2), at(record, 1), at(record, 0));
        break;
    case META_ELLIPSE:
        if (has(record, 4)) Ellipse(dc_, at(record, 3), at(record, 2), at(record, 1), at(record, 0));
        break;
    case META_POLYGON:
        Polygon(dc_, pointList(record));
        break;
    case META_POLYLINE:
        Polyline(dc_, pointList(record));
        break;
    default:
        break;  // records the program never writes are passed over
    }
}

}  // namespace

bool PlayMetaFile(HDC dc, HMETAFILE metafile)
{
    gdi::DeviceContext* context = gdi::DeviceContexts().find(dc);
    const auto* object = gdi::Objects().findAs<gdi::MetafileObject>(metafile);
    if (!context || !object) return false;
    // Keep the recording alive even if a record could reach DeleteMetaFile.
    const std::shared_ptr<const Recording> recording = object->recording;
    const gdi::SelectedObjects before = context->selected();
    {
        Player player(dc);
        RecordReader reader(recording->view());
        while (auto record = reader.next()) player.play(*record);
        // The objects the recording made must not stay selected once the
        // player deletes them; the context gets its own state back first.
        context->restore(before);
    }
    return true;
}
