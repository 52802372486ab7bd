#pragma once
// What a raster device knows its target still holds: the box it filled last
// and the pixel value in it. A bar chart of a large document draws thousands
// of bars of one colour over the same few pixel columns, each a box that
// mostly covers the one before; only the pixels outside the known box need
// a store. The knowledge is tied to the image's modification key, which
// changes at every write access to the image (by this device, another device
// or anyone else), so it can never stand for pixels that changed since.
// Pure C++: no Qt.

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/gdi/raster/span_rasterizer.h"

namespace gdi::raster {

class KnownFill {
public:
    // The parts of `box` (at most four) that may not hold `pixel` yet, given
    // the target's current modification key; then remembers `box` (or its
    // union with the known box, when that is a box) as known to hold it.
    // Call fillDone with the new key once the parts are filled.
    template <class FillPart>
    void fill(const Box& box, uint32_t pixel, uint64_t modificationKey, FillPart&& fillPart)
    {
        if (!known_ || known_->key != modificationKey || known_->pixel != pixel) {
            fillPart(box);
            known_ = Known{box, pixel, 0};
            return;
        }
        const Box& old = known_->box;
        const int middleTop = std::max(box.top, old.top), middleBottom = std::min(box.bottom, old.bottom);
        const Box parts[4] = {
            {box.left, box.top, box.right, std::min(box.bottom, old.top)},
            {box.left, std::max(box.top, old.bottom), box.right, box.bottom},
            {box.left, middleTop, std::min(box.right, old.left), middleBottom},
            {std::max(box.left, old.right), middleTop, box.right, middleBottom},
        };
        for (const Box& part : parts)
            if (!part.empty()) fillPart(part);
        known_->box = UnionIfBox(old, box).value_or(box);
    }

    // The key after the parts were filled (filling changes it).
    void fillDone(uint64_t modificationKey)
    {
        if (known_) known_->key = modificationKey;
    }

private:
    struct Known {
        Box box;
        uint32_t pixel;
        uint64_t key;
    };

    // The union of two boxes when it is itself a box: one holds the other,
    // or they share both sides of one axis and meet or overlap along it.
    static std::optional<Box> UnionIfBox(const Box& a, const Box& b)
    {
        const auto holds = [](const Box& outer, const Box& inner) {
            return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
                   outer.bottom >= inner.bottom;
        };
        if (holds(a, b)) return a;
        if (holds(b, a)) return b;
        if (a.left == b.left && a.right == b.right && a.top <= b.bottom && b.top <= a.bottom)
            return Box{a.left, std::min(a.top, b.top), a.right, std::max(a.bottom, b.bottom)};
        if (a.top == b.top && a.bottom == b.bottom && a.left <= b.right && b.left <= a.right)
            return Box{std::min(a.left, b.left), a.top, std::max(a.right, b.right), a.bottom};
        return std::nullopt;
    }

    std::optional<Known> known_;
};

}  // namespace gdi::raster
