// PlayMetaFile: every record becomes the drawing call it stands for, on the
// target device context, through the same calls the program makes.

#include <algorithm>
#include <vector>

#include "platform/gdi/objects/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile/metafile_codec.h"
#include "platform/gdi/objects/object_table.h"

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

// Saved states past this many are counted, not kept: a stream of saves
// cannot take the memory with it.
constexpr std::size_t kMaxSavedStates = 1024;

RECT Ordered(const RECT& box)
{
    return RECT{std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
                std::max(box.top, box.bottom)};
}

// The part of both boxes; (0, 0, 0, 0) when they do not meet.
RECT Intersection(const RECT& a, const RECT& b)
{
    const RECT both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
    return both.left < both.right && both.top < both.bottom ? both : RECT{};
}

// One function per record kind, each the drawing call the record stands for.
class Player {
public:
    Player(HDC dc, gdi::DeviceContext& context) : dc_(dc), context_(context) {}

    void operator()(const meta::SetWindowExt& record) { SetWindowExt(dc_, record.extent.x, record.extent.y); }
    void operator()(const meta::CreatePenIndirect& record) { objects_.add(CreatePenIndirect(record.pen)); }
    void operator()(const meta::CreateBrushIndirect& record) { objects_.add(CreateBrushIndirect(record.brush)); }
    void operator()(const meta::CreateRegion& record)
    {
        const RECT& box = record.box;
        objects_.add(CreateRectRgn(box.left, box.top, box.right, box.bottom));
    }
    void operator()(const meta::SelectObject& record) { SelectObject(dc_, objects_.at(record.slot)); }
    void operator()(const meta::SelectClipRegion& record) { SelectClipRgn(dc_, HRGN(objects_.at(record.slot))); }
    void operator()(const meta::DeleteObject& record) { objects_.remove(record.slot); }
    void operator()(const meta::SaveDC&);
    void operator()(const meta::RestoreDC& record);
    void operator()(const meta::IntersectClipRect& record);
    void operator()(const meta::MoveTo& record) { MoveTo(dc_, record.point.x, record.point.y); }
    void operator()(const meta::LineTo& record) { LineTo(dc_, record.point.x, record.point.y); }
    void operator()(const meta::Rectangle& record)
    {
        Rectangle(dc_, record.box.left, record.box.top, record.box.right, record.box.bottom);
    }
    void operator()(const meta::Ellipse& record)
    {
        Ellipse(dc_, record.box.left, record.box.top, record.box.right, record.box.bottom);
    }
    void operator()(const meta::Polygon& record) { Polygon(dc_, record.points); }
    void operator()(const meta::Polyline& record) { Polyline(dc_, record.points); }
    // Records the program never writes are passed over.
    void operator()(const meta::UnknownRecord&) {}
    // A create record too short still takes its slot, so that the slots of
    // the records after it stay where the writer put them.
    void operator()(const meta::MalformedRecord& record)
    {
        if (record.function == META_CREATEPENINDIRECT || record.function == META_CREATEBRUSHINDIRECT ||
            record.function == META_CREATEREGION)
            objects_.add(HGDIOBJ{});
    }

private:
    HDC dc_;
    gdi::DeviceContext& context_;
    PlaybackObjects objects_;
    // The clip of each saved state: what a restore puts back.
    std::vector<std::optional<RECT>> saved_;
    std::size_t savesNotKept_ = 0;
};

void Player::operator()(const meta::SaveDC&)
{
    if (saved_.size() < kMaxSavedStates)
        saved_.push_back(context_.paint().clip);
    else
        ++savesNotKept_;
}

void Player::operator()(const meta::RestoreDC& record)
{
    const std::size_t depth = saved_.size() + savesNotKept_;
    const std::size_t back = record.saved < 0 ? static_cast<std::size_t>(-int{record.saved}) : 0;
    const std::size_t number = record.saved > 0 ? static_cast<std::size_t>(record.saved) : 0;
    if ((back == 0 && number == 0) || back > depth || number > depth) return;  // no such state
    // The state to go back to, counted from the first save; it and every
    // later one leave the stack.
    const std::size_t index = back > 0 ? depth - back : number - 1;
    if (index >= saved_.size()) {
        savesNotKept_ = index - saved_.size();
        return;
    }
    const std::optional<RECT> clip = saved_[index];
    saved_.resize(index);
    savesNotKept_ = 0;
    // Only the clip comes back: a recording selects the pen and brush it
    // draws with again after a restore, and the objects saved may be
    // deleted by now.
    context_.selectClip(HRGN{}, clip);
}

void Player::operator()(const meta::IntersectClipRect& record)
{
    const RECT box = Ordered(record.box);
    const std::optional<RECT>& clip = context_.paint().clip;
    // The context keeps its own copy of the clip, so no region object is
    // needed (and none can run out).
    context_.selectClip(HRGN{}, clip ? Intersection(*clip, box) : box);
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
        Player player(dc, *context);
        VisitRecords(recording->view(), player);
        // The objects the recording made must not stay selected once the
        // player deletes them; the context gets its own state back first.
        context->restore(before);
    }
    return true;
}
