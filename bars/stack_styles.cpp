// The stack styles: blocks (the Three Dimensional Bars figure) or coins (the
// tube) piled from the zero line up to the value, straight, alternating
// left and right, or shifted by random amounts.

#include "bars/bar_chart.h"
#include "bars/bar_style_routines.h"
#include "bars/style_drawing.h"
#include "platform/gdi/direct_drawing.h"

#include <optional>

using namespace bar_drawing;

namespace {

// A pile or stack of more elements than this is painted last one first.
constexpr int32_t kHeldElements = 32;

using Element = void (*)(int16_t left, int16_t top, int16_t right, int16_t bottom);

struct Across {
    int32_t left;
    int32_t right;
};

// Piles elements h high (h >= 1) from B upward while a whole one fits below
// T, then one of the height that is left; `place(k)` gives the sides of the
// k-th element from the bottom. Stops after any element once a key press
// has been seen (the elements poll the keyboard). A negative bar (T > B)
// gets the single last element from T to B.
template <class Place>
void Pile(Element element, int16_t T, int16_t B, int16_t h, Place place)
{
    // Elements lower than they are wide lie mostly over the one below:
    // held and painted last one first, a tall pile costs what is seen of it.
    std::optional<gdi::LastFirstDrawing> lastFirst;
    if (int32_t{B} - T > kHeldElements * int32_t{h})
        lastFirst.emplace(DrawContext.hdc);
    int32_t y = B;
    int32_t k = 0;
    for (; y > T + h; y -= h, ++k) {
        const Across across = place(k);
        element(Low16(across.left), Low16(y - h), Low16(across.right), Low16(y));
        if (DrawContext.abortDrawing)
            return;
    }
    const Across across = place(k);
    element(Low16(across.left), T, Low16(across.right), Low16(y));
}

int16_t AtLeastOne(int16_t h) { return h > 0 ? h : int16_t{1}; }

int16_t BlockHeight(int16_t L, int16_t R) { return AtLeastOne(Low16(Low16(R - L) * 3) / 4); }

int16_t CoinHeight(int16_t L, int16_t R)
{
    const int16_t quarter = Low16(R - L) / 4;
    return AtLeastOne(Low16(quarter < 0 ? -quarter : quarter));
}

void StraightPile(Element element, int16_t L, int16_t T, int16_t R, int16_t B, int16_t h)
{
    Pile(element, T, B, h, [&](int32_t) { return Across{L, R}; });
}

// Elements a seventh narrower, the lowest at the left, then right, left...
void OffsetPile(Element element, int16_t L, int16_t T, int16_t R, int16_t B, int16_t h)
{
    const int16_t o = Low16(R - L) / 7;
    Pile(element, T, B, h, [&](int32_t k) { return k % 2 != 0 ? Across{L + o, R} : Across{L, R - o}; });
}

// Elements a quarter narrower, each shifted right by its own random amount
// below a quarter of its width; one random value per element, lowest first.
template <class Height>
void RandomPile(Element element, int16_t L, int16_t T, int16_t R, int16_t B, Height heightOf)
{
    const int16_t R2 = Low16(R - Low16(R - L) / 4);
    const int16_t w2 = Low16(R2 - L);
    const int16_t h = AtLeastOne(heightOf(w2));
    int16_t off = 0;
    Pile(element, T, B, h, [&](int32_t) {
        if (w2 >= 4)
            off = static_cast<int16_t>(NextRandom() % (w2 / 4));
        return Across{L + off, R2 + off};
    });
}

}  // namespace

void DrawStackedBlocks(int16_t L, int16_t T, int16_t R, int16_t B)
{
    StraightPile(DrawBlock, L, T, R, B, BlockHeight(L, R));
}

void DrawStackedOffsetBlocks(int16_t L, int16_t T, int16_t R, int16_t B)
{
    OffsetPile(DrawBlock, L, T, R, B, BlockHeight(L, R));
}

void DrawRandomOffsetBlocks(int16_t L, int16_t T, int16_t R, int16_t B)
{
    RandomPile(DrawBlock, L, T, R, B, [](int16_t w2) { return Low16(Low16(w2 * 3) / 5); });
}

void DrawStackedCoins(int16_t L, int16_t T, int16_t R, int16_t B)
{
    StraightPile(DrawTube, L, T, R, B, CoinHeight(L, R));
}

void DrawStackedOffsetCoins(int16_t L, int16_t T, int16_t R, int16_t B)
{
    OffsetPile(DrawTube, L, T, R, B, CoinHeight(L, R));
}

void DrawRandomOffsetCoins(int16_t L, int16_t T, int16_t R, int16_t B)
{
    RandomPile(DrawTube, L, T, R, B, [](int16_t w2) { return static_cast<int16_t>(w2 / 4); });
}
