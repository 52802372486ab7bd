#pragma once
// The 32-bit pixels a raster device draws into: a bitmap of the program
// (PixelBuffer) or an image the window layer owns (its bridge wraps it).
// Every write access goes through rows(), which gives the pixels a new
// modification key, so that what a device remembers of them (the known fill)
// can never stand for pixels that changed since. Pure C++: no Qt.

#include <cstddef>
#include <cstdint>

namespace gdi {

struct PixelSize {
    int width, height;
};

// Where rows of pixels are written: the first pixel, and the distance from
// one row to the next, in pixels.
struct WritableRows {
    uint32_t* origin;
    std::size_t wordsPerLine;
};

// Every drawing call asks for the size and most for the rows: each comes in
// one call.
class Pixels {
public:
    virtual ~Pixels() = default;

    virtual PixelSize size() const = 0;
    // The distance from one row to the next, in pixels.
    virtual std::size_t wordsPerLine() const = 0;
    virtual const uint32_t* constBits() const = 0;
    // For writing: the pixels get a new modification key.
    virtual WritableRows rows() = 0;
    // Changes with every rows(); never the same for two different pixel stores.
    virtual uint64_t modificationKey() const = 0;
    // Every pixel is about to be set through rows(): what they held before
    // need not be there.
    virtual void wholeAboutToBeSet() {}

    int width() const { return size().width; }
    int height() const { return size().height; }
    uint32_t* bits() { return rows().origin; }
    const uint32_t* constRow(int y) const { return constBits() + static_cast<std::size_t>(y) * wordsPerLine(); }
};

// The first modification key of a new pixel store, which counts on from it
// (its next 2^40 keys are its own): no two stores ever share a key.
uint64_t FirstModificationKey();

}  // namespace gdi
