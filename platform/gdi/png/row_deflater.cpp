#include "platform/gdi/png/row_deflater.h"

#include "platform/gdi/png/huffman_lengths.h"
#include "platform/gdi/byte_sink.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <libdeflate.h>

namespace gdi::png {

namespace {

constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr uint32_t kEndOfBlock = 256;
constexpr std::size_t kLiteralLengthSymbols = 286;
constexpr std::size_t kDistanceSymbols = 30;
constexpr std::size_t kCodeLengthSymbols = 19;
constexpr unsigned kLongestCode = 15;
constexpr unsigned kLongestCodeLengthCode = 7;
// Tokens are made in chunks; a chunk starts a new block when its symbols are
// so unlike the block's so far that codes of their own would pay for a
// header (a band of bars after a band of plot area, say).
// Blocks of about 2048 tokens were the best single size for bar charts,
// blocks of 32768 for point clouds; splitting by content beats both.
constexpr std::size_t kChunkTokens = 2048;
constexpr double kHeaderBitsGuess = 400;
// The tokens a block may hold, which bounds the memory they take.
constexpr std::size_t kMostBlockTokens = std::size_t{1} << 18;

constexpr std::array<uint16_t, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistanceBase{1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                 33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block header gives the code length code.
constexpr std::array<uint8_t, kCodeLengthSymbols> kCodeLengthOrder{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                   11, 4,  12, 3, 13, 2, 14, 1, 15};

// A symbol with the extra bits that follow its code.
struct Coded {
    uint16_t symbol = 0;
    uint8_t extraCount = 0;
    uint16_t extra = 0;
};

const std::array<Coded, kMaxMatch + 1>& LengthSymbols()  // index: repeat length 3..258
{
    static const std::array<Coded, kMaxMatch + 1> table = [] {
        std::array<Coded, kMaxMatch + 1> made{};
        for (std::size_t i = 0; i < kLengthBase.size(); ++i) {
            const std::size_t last = i + 1 < kLengthBase.size() ? kLengthBase[i + 1] - 1u : kLengthBase[i];
            for (std::size_t length = kLengthBase[i]; length <= last; ++length)
                made[length] = {static_cast<uint16_t>(257 + i), kLengthExtra[i],
                                static_cast<uint16_t>(length - kLengthBase[i])};
        }
        return made;
    }();
    return table;
}

constexpr std::size_t kWindow = 32768;

// The code of a distance 1..32768: below 5 a symbol each; above, two
// symbols for each power of two, told apart by the bit below the top one.
uint16_t ComputeDistanceSymbol(std::size_t distance)
{
    const auto below = static_cast<uint32_t>(distance - 1);
    if (below < 4) return static_cast<uint16_t>(below);
    const auto top = static_cast<uint32_t>(std::bit_width(below) - 1);
    return static_cast<uint16_t>(2 * top + ((below >> (top - 1)) & 1));
}

// Looked up, as every token and every weighed repeat needs one: distances
// up to 256 one by one, the longer ones (whose symbols span 128 or more)
// by 128s.
struct DistanceSymbols {
    std::array<uint8_t, 256> near{};
    std::array<uint8_t, 256> far{};

    DistanceSymbols()
    {
        for (std::size_t d = 1; d <= 256; ++d) near[d - 1] = static_cast<uint8_t>(ComputeDistanceSymbol(d));
        for (std::size_t i = 2; i < 256; ++i) far[i] = static_cast<uint8_t>(ComputeDistanceSymbol(i * 128 + 1));
    }
};

const DistanceSymbols kDistanceSymbolTable;

inline Coded DistanceSymbol(std::size_t distance)
{
    const uint16_t symbol =
        distance <= 256 ? kDistanceSymbolTable.near[distance - 1] : kDistanceSymbolTable.far[(distance - 1) >> 7];
    return {symbol, kDistanceExtra[symbol], static_cast<uint16_t>(distance - kDistanceBase[symbol])};
}

// The distances a run may reach back, cheapest code first: the byte
// before and the pixel before. (The row above costs more in extra bits
// than it saves: after the Up filter a row that repeats the one above is a
// run of zeros already.)
struct Distances {
    std::array<std::size_t, 2> distance{};
    std::size_t count = 0;

    explicit Distances(std::size_t pixelBytes)
    {
        distance[count++] = 1;
        if (pixelBytes > 1) distance[count++] = pixelBytes;
    }
};

// Where each four bytes were seen before, most recent first: one head per
// hash, and for each place of the window the place before it with the same
// hash. Only the places the finder looks at are kept (token starts, the
// bytes of short repeats), so the long runs of a chart cost nothing here.
class Chains {
public:
    // `earlier_` needs no clearing: a slot is read only for a place kept in
    // it, and one overwritten since leads to places that the window check
    // or the bytes' comparison turn away.
    Chains() : heads_(kHeads, 0), earlier_(std::make_unique_for_overwrite<uint32_t[]>(kWindowSlots)) {}

    // Keeps `at`, whose bytes are at `here` (four must be there); returns the place before with
    // the same hash, kNowhere when none.
    std::size_t insert(const uint8_t* here, std::size_t at)
    {
        if (at + 1 <= kept_) return before(at);  // kept already
        kept_ = at + 1;
        uint32_t& head = heads_[Hash(here)];
        const std::size_t seen = head;
        earlier_[at & kSlotMask] = static_cast<uint32_t>(seen);
        head = static_cast<uint32_t>(at + 1);
        return seen == 0 ? kNowhere : seen - 1;
    }

    // The place kept before `place` with the same hash, kNowhere when none.
    std::size_t before(std::size_t place) const
    {
        const std::size_t seen = earlier_[place & kSlotMask];
        return seen == 0 || seen - 1 >= place ? kNowhere : seen - 1;
    }

    static constexpr std::size_t kNowhere = ~std::size_t{0};

private:
    static uint32_t Hash(const uint8_t* bytes)
    {
        uint32_t word;
        std::memcpy(&word, bytes, sizeof word);
        return (word * 0x9E3779B1u) >> (32 - kHashBits);
    }
    static constexpr unsigned kHashBits = 15;
    static constexpr std::size_t kHeads = std::size_t{1} << kHashBits;
    static constexpr std::size_t kWindowSlots = 32768;
    static constexpr std::size_t kSlotMask = kWindowSlots - 1;
    std::vector<uint32_t> heads_;                // place + 1; 0 none
    std::unique_ptr<uint32_t[]> earlier_;        // place + 1; 0 none
    std::size_t kept_ = 0;           // the last place kept + 1
};

// A literal byte (below 256), or a repeat: kRepeat | length << 16 | distance - 1.
constexpr uint32_t kRepeat = 0x80000000u;
constexpr unsigned kLengthShift = 16;
constexpr uint32_t kDistanceMask = 0x7FFFu;

uint32_t RepeatToken(std::size_t length, std::size_t distance)
{
    return kRepeat | static_cast<uint32_t>(length << kLengthShift | (distance - 1));
}

// How many bytes from `a` equal those from `b`, up to `limit`; `b` may run
// into `a` (a repeat reads what it has just written).
inline std::size_t EqualBytes(const uint8_t* a, const uint8_t* b, std::size_t limit)
{
    std::size_t length = 0;
    while (length + 8 <= limit) {
        uint64_t wordA, wordB;
        std::memcpy(&wordA, a + length, 8);
        std::memcpy(&wordB, b + length, 8);
        if (const uint64_t differ = wordA ^ wordB) {
            if constexpr (std::endian::native == std::endian::little)
                return length + static_cast<std::size_t>(std::countr_zero(differ)) / 8;
            else
                return length + static_cast<std::size_t>(std::countl_zero(differ)) / 8;
        }
        length += 8;
    }
    while (length < limit && a[length] == b[length]) ++length;
    return length;
}

// The same, but 0 where fewer than kMinMatch bytes are equal.
inline std::size_t RepeatLength(const uint8_t* a, const uint8_t* b, std::size_t limit)
{
    // Most bytes of a picture with texture start no repeat: turned away
    // here, with one comparison where four bytes can be read.
    if (limit < kMinMatch) return 0;
    if (limit >= 4) {
        uint32_t wordA, wordB;
        std::memcpy(&wordA, a, 4);
        std::memcpy(&wordB, b, 4);
        const uint32_t firstThree = std::endian::native == std::endian::little ? 0x00FFFFFFu : 0xFFFFFF00u;
        if ((wordA ^ wordB) & firstThree) return 0;
    } else if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) {
        return 0;
    }
    return EqualBytes(a, b, limit);
}

struct Frequencies {
    std::array<uint32_t, kLiteralLengthSymbols> literalLength{};
    std::array<uint32_t, kDistanceSymbols> distance{};

    void add(const Frequencies& other)
    {
        for (std::size_t s = 0; s < kLiteralLengthSymbols; ++s) literalLength[s] += other.literalLength[s];
        for (std::size_t s = 0; s < kDistanceSymbols; ++s) distance[s] += other.distance[s];
    }
};

struct Repeat {
    std::size_t length = 0;
    std::size_t distance = 0;
};

// The bytes of the stream in hand: places [first, end), the one at `first`
// at `origin`. Kept from kWindow before the place being coded (what a
// repeat may reach back to) to a stretch after it.
struct InHand {
    const uint8_t* origin = nullptr;
    std::size_t first = 0;
    std::size_t end = 0;

    const uint8_t* operator()(std::size_t at) const { return origin + (at - first); }
};

// What each symbol is likely to cost in the block being made, in bits, by
// how often it came so far (a symbol not yet seen as if it were rarer than
// any that was): the same repeat pays in one part of a picture and not in
// another (literals of a grid line's texture cost two or three bits, those
// of a plot's edges six or more).
struct SymbolCosts {
    std::array<float, kLiteralLengthSymbols> literalLength{};
    std::array<float, kDistanceSymbols> distance{};

    SymbolCosts()
    {
        literalLength.fill(4);
        for (std::size_t s = 257; s < kLiteralLengthSymbols; ++s) literalLength[s] = 6;
        distance.fill(6);
        distance[0] = 1;
    }

    void learn(const Frequencies& counted)
    {
        Learn(counted.literalLength, literalLength);
        Learn(counted.distance, distance);
    }

private:
    template <std::size_t N>
    static void Learn(const std::array<uint32_t, N>& frequencies, std::array<float, N>& costs)
    {
        uint64_t total = 0;
        for (const uint32_t f : frequencies) total += f;
        if (total < 64) return;  // too few to tell
        const float all = std::log2(static_cast<float>(total));
        for (std::size_t s = 0; s < N; ++s)
            costs[s] = std::clamp(frequencies[s] ? all - std::log2(static_cast<float>(frequencies[s])) : all + 2.0f,
                                  1.0f, static_cast<float>(kLongestCode));
    }
};

// Finds the repeat to take at each place: the longest run of the byte or
// pixel before, or a repeat from further back that costs fewer bits than
// the runs and literals it stands for, of the distance taken last (a
// pattern goes on) or of the longest of the places where the same four
// bytes were seen.
class RepeatFinder {
public:
    explicit RepeatFinder(std::size_t pixelBytes) : runs_(pixelBytes) {}

    // The costs for what follows, from the block's symbols so far.
    void learn(const Frequencies& counted) { costs_.learn(counted); }

    // Length 0 when no repeat of kMinMatch is there.
    // At least kMaxMatch + 4 bytes from `at` on must be in hand, or all
    // that are left: a run that reaches the end of those in hand goes on
    // as far as the bytes after them say (the caller's to find out).
    Repeat at(const InHand& data, std::size_t at)
    {
        // Looked at ahead: the byte before went as a literal. A look ahead
        // made with fewer bytes in hand is made again (a run may now reach
        // further).
        const bool lookedAhead = peekedAt_ == at;
        const Repeat best = lookedAhead && peekedEnd_ == data.end ? peeked_
                                                                  : Find(data, at, afterRepeat_ && !lookedAhead);
        peekedAt_ = kNotPeeked;
        afterRepeat_ = best.length >= kMinMatch;
        if (afterRepeat_ && !IsRun(best.distance)) previousFar_ = best.distance;
        return best;
    }

    // What at() gives at `at` when a literal goes before it.
    const Repeat& peek(const InHand& data, std::size_t at)
    {
        if (peekedAt_ != at || peekedEnd_ != data.end) {
            peeked_ = Find(data, at, false);
            peekedAt_ = at;
            peekedEnd_ = data.end;
        }
        return peeked_;
    }

    // Keeps the places inside a repeat just taken from `at`, all of a
    // short one's (in texture the next pattern may start anywhere).
    // `total`: the bytes of all the rows.
    void passed(const InHand& data, std::size_t at, std::size_t length, std::size_t total)
    {
        if (length > kKeptInside || total < 4) return;
        const std::size_t end = std::min(at + length, total - 3);
        for (std::size_t place = at + 1; place < end; ++place) chains_.insert(data(place), place);
    }

private:
    // Where a run has just ended (the start of a pattern again: a grid
    // line, the same marks) a far repeat must say this many bytes, and a
    // few places are tried; within texture (literals, short runs) a
    // shorter one pays, found among more places. The search ends at the
    // first repeat of kLongEnough bytes in texture.
    static constexpr std::size_t kShortestAfterRun = 32;
    static constexpr std::size_t kShortestInTexture = 6;
    static constexpr std::size_t kPlacesAfterRun = 4;
    static constexpr std::size_t kPlacesInTexture = 32;
    static constexpr std::size_t kLongEnough = 16;
    static constexpr std::size_t kKeptInside = 16;
    static constexpr std::size_t kNotPeeked = ~std::size_t{0};

    bool IsRun(std::size_t distance) const { return distance == 1 || distance == runs_.distance[runs_.count - 1]; }

    Repeat Find(const InHand& data, std::size_t at, bool afterRun)
    {
        const uint8_t* here = data(at);
        const std::size_t left = data.end - at;
        Repeat best = LongestRun(here, at, left);
        if (best.length >= kMaxMatch || left < 4) return best;
        // A run that starts within a run's stretch is taken as it is.
        if (!afterRun && best.length >= kMinMatch) {
            chains_.insert(here, at);
            return best;
        }
        const std::size_t limit = std::min(left, kMaxMatch);
        const std::size_t longEnough = afterRun ? kMaxMatch : kLongEnough;
        Repeat far{std::max(best.length, (afterRun ? kShortestAfterRun : kShortestInTexture) - 1), 0};
        const auto tryFar = [&](std::size_t distance) {
            if (distance == 0 || distance > at || distance > kWindow) return;
            const uint8_t* from = here - distance;
            // One byte turns most places away: the one that would make it longer.
            if (far.length < limit && from[far.length] != here[far.length]) return;
            const std::size_t length = RepeatLength(here, from, limit);
            if (length > far.length) far = {length, distance};
        };
        tryFar(previousFar_);
        std::size_t place = chains_.insert(here, at);
        for (std::size_t tries = afterRun ? kPlacesAfterRun : kPlacesInTexture;
             tries > 0 && place != Chains::kNowhere && at - place <= kWindow && far.length < longEnough; --tries) {
            tryFar(at - place);
            place = chains_.before(place);
        }
        if (far.distance != 0 && RunsCostMore(data, at, far.length, RepeatBits(far.length, far.distance))) best = far;
        return best;
    }

    // `here`: the bytes at `at`.
    Repeat LongestRun(const uint8_t* here, std::size_t at, std::size_t left) const
    {
        Repeat best;
        for (std::size_t k = 0; k < runs_.count && at >= runs_.distance[k]; ++k) {
            const std::size_t length = RepeatLength(here, here - runs_.distance[k], left);
            if (length > best.length) best = {length, runs_.distance[k]};
        }
        return best;
    }

    float RepeatBits(std::size_t length, std::size_t distance) const
    {
        const Coded& l = LengthSymbols()[length];
        const Coded d = DistanceSymbol(distance);
        return costs_.literalLength[l.symbol] + l.extraCount + costs_.distance[d.symbol] + d.extraCount;
    }

    // Whether [at, at + length) costs more than `bits` said by runs and
    // literals alone; it stops counting there.
    bool RunsCostMore(const InHand& data, std::size_t at, std::size_t length, float bits) const
    {
        float counted = 0;
        for (const std::size_t end = at + length; at < end;) {
            if (counted > bits) return true;
            const Repeat run = LongestRun(data(at), at, end - at);
            if (run.length >= kMinMatch) {
                counted += RepeatBits(std::min(run.length, kMaxMatch), run.distance);
                at += std::min(run.length, kMaxMatch);
            } else {
                counted += costs_.literalLength[*data(at)];
                ++at;
            }
        }
        return counted > bits;
    }

    Distances runs_;
    Chains chains_;
    SymbolCosts costs_;
    std::size_t previousFar_ = 0;
    bool afterRepeat_ = true;
    std::size_t peekedAt_ = kNotPeeked;
    std::size_t peekedEnd_ = 0;
    Repeat peeked_;
};

// A repeat shorter than this gives way to one longer by two or more that
// starts at the next byte, as the byte becomes a literal.
constexpr std::size_t kLazyBelow = 32;
constexpr std::size_t kLazyGain = 2;

// The filtered rows in hand: asked for as the coding reaches them, and let
// go once no repeat can reach back to them, so that a picture of any height
// takes a stretch of rows in memory, not all of them.
class RowsInHand {
public:
    RowsInHand(FilteredRowSource& source, const RowShape& shape, std::size_t stretch)
        : source_(source),
          shape_(shape),
          stretch_(std::max(stretch, 2 * kLeastAhead)),
          refillBelow_(std::max(kLeastAhead, stretch_ / 4)),
          capacity_(kWindow + stretch_ + shape.rowBytes),
          buffer_(std::make_unique_for_overwrite<uint8_t[]>(capacity_))
    {
        hand_.origin = buffer_.get();
    }

    std::size_t total() const { return shape_.rowBytes * shape_.rows; }
    uint32_t adler() const { return adler_; }

    // The bytes in hand, from kWindow before `at` (or the start) to at
    // least kLeastAhead after it, or to the end of the rows.
    const InHand& from(std::size_t at)
    {
        if (hand_.end - at >= refillBelow_ || rowsGiven_ == shape_.rows) return hand_;
        const std::size_t keep = std::max(hand_.first, at > kWindow ? at - kWindow : 0);
        std::memmove(buffer_.get(), buffer_.get() + (keep - hand_.first), hand_.end - keep);
        hand_.first = keep;
        while (rowsGiven_ < shape_.rows && hand_.end - at < stretch_) {
            uint8_t* row = buffer_.get() + (hand_.end - hand_.first);
            source_.nextRow(row);
            adler_ = static_cast<uint32_t>(libdeflate_adler32(adler_, row, shape_.rowBytes));
            hand_.end += shape_.rowBytes;
            ++rowsGiven_;
        }
        return hand_;
    }

    // A repeat is worked out with kMaxMatch bytes and the four after them
    // in hand.
    static constexpr std::size_t kLeastAhead = kMaxMatch + 4;

private:
    FilteredRowSource& source_;
    RowShape shape_;
    std::size_t stretch_;
    std::size_t refillBelow_;
    std::size_t capacity_;
    std::unique_ptr<uint8_t[]> buffer_;
    InHand hand_;
    std::size_t rowsGiven_ = 0;
    uint32_t adler_ = 1;
};

// Appends the tokens of the rows from `at` on until they end or about
// `count` more are made, counting their symbols into `counted` (the end of
// block not counted); returns where the next ones start.
std::size_t Tokenize(RowsInHand& rows, std::size_t at, RepeatFinder& repeats, std::vector<uint32_t>& tokens,
                     std::size_t count, Frequencies& counted)
{
    const auto& lengths = LengthSymbols();
    const std::size_t end = rows.total();
    const std::size_t enough = tokens.size() + count;
    const auto addRepeat = [&](std::size_t length, uint16_t distanceSymbol, std::size_t distance) {
        tokens.push_back(RepeatToken(length, distance));
        ++counted.literalLength[lengths[length].symbol];
        ++counted.distance[distanceSymbol];
    };
    while (at < end && tokens.size() < enough) {
        const InHand* data = &rows.from(at);
        Repeat repeat = repeats.at(*data, at);
        // A short repeat gives way to a longer one from the next byte.
        if (repeat.length >= kMinMatch && repeat.length < kLazyBelow && at + 1 < end &&
            repeats.peek(*data, at + 1).length >= repeat.length + kLazyGain)
            repeat.length = 0;
        if (repeat.length < kMinMatch) {
            const uint8_t byte = *(*data)(at++);
            ++counted.literalLength[byte];
            tokens.push_back(byte);
            continue;
        }
        // Before a run goes on past the bytes in hand: such a run is long.
        repeats.passed(*data, at, repeat.length, end);
        const uint16_t distanceSymbol = DistanceSymbol(repeat.distance).symbol;
        // A run to the end of the bytes in hand goes on as far as the rows
        // after them say. Its pieces before the last are of the longest
        // length whatever its end, so they are said as it goes.
        while (at + repeat.length == data->end && data->end < end) {
            for (; repeat.length > kMaxMatch; repeat.length -= kMaxMatch, at += kMaxMatch)
                addRepeat(kMaxMatch, distanceSymbol, repeat.distance);
            data = &rows.from(at);
            const std::size_t from = at + repeat.length;
            repeat.length += EqualBytes((*data)(from), (*data)(from) - repeat.distance, data->end - from);
        }
        at += repeat.length;
        for (; repeat.length >= kMinMatch; repeat.length -= std::min(repeat.length, kMaxMatch))
            addRepeat(std::min(repeat.length, kMaxMatch), distanceSymbol, repeat.distance);
        // A tail of 1 or 2 bytes, which no repeat can say, as literals.
        for (; repeat.length > 0; --repeat.length) {
            const uint8_t byte = *(*data)(at - repeat.length);
            tokens.push_back(byte);
            ++counted.literalLength[byte];
        }
    }
    return at;
}

// Bits into bytes, least significant first, into a buffer made room in
// beforehand for what is to come; the whole bytes are taken out as they are
// made.
class BitWriter {
public:
    // Room for `bytes` more.
    void makeRoom(std::size_t bytes)
    {
        const std::size_t used = static_cast<std::size_t>(out_ - buffer_.get());
        if (used + bytes <= capacity_) return;
        const std::size_t capacity = std::max(used + bytes, 2 * capacity_);
        auto larger = std::make_unique_for_overwrite<uint8_t[]>(capacity);
        if (used > 0) std::memcpy(larger.get(), buffer_.get(), used);
        buffer_ = std::move(larger);
        capacity_ = capacity;
        out_ = buffer_.get() + used;
    }

    // count + the bits pending stays within 64: at most 31 bits a call.
    void put(uint32_t bits, uint32_t count)
    {
        pending_ |= uint64_t{bits} << pendingCount_;
        pendingCount_ += count;
        if (pendingCount_ >= 32) {
            for (int i = 0; i < 4; ++i) *out_++ = static_cast<uint8_t>(pending_ >> (8 * i));
            pending_ >>= 32;
            pendingCount_ -= 32;
        }
    }

    // Plain bytes; only while no bits are pending.
    void putBytes(std::span<const uint8_t> bytes)
    {
        makeRoom(bytes.size());
        out_ = std::copy(bytes.begin(), bytes.end(), out_);
    }

    // The end: the last byte padded with zero bits.
    void finish()
    {
        makeRoom(8);
        while (pendingCount_ > 0) {
            *out_++ = static_cast<uint8_t>(pending_);
            pending_ >>= 8;
            pendingCount_ = pendingCount_ > 8 ? pendingCount_ - 8 : 0;
        }
    }

    // The whole bytes made since the last take, given to `out`.
    bool takeInto(ByteSink& out)
    {
        const auto used = static_cast<std::size_t>(out_ - buffer_.get());
        out_ = buffer_.get();
        return out.write(std::string_view(reinterpret_cast<const char*>(buffer_.get()), used));
    }

private:
    std::unique_ptr<uint8_t[]> buffer_;
    std::size_t capacity_ = 0;
    uint8_t* out_ = nullptr;
    uint64_t pending_ = 0;
    uint32_t pendingCount_ = 0;
};

// The codes of one block: lengths and the bit-reversed codes.
struct BlockCodes {
    std::array<uint8_t, kLiteralLengthSymbols + 2> literalLength{};  // 286, 287: only in fixed codes
    std::array<uint8_t, kDistanceSymbols> distance{};
    std::array<uint16_t, kLiteralLengthSymbols + 2> literalLengthCode{};
    std::array<uint16_t, kDistanceSymbols> distanceCode{};

    void makeCodes()
    {
        CanonicalCodes(literalLength, literalLengthCode);
        CanonicalCodes(distance, distanceCode);
    }
};

const BlockCodes& FixedCodes()
{
    static const BlockCodes codes = [] {
        BlockCodes made;
        for (std::size_t s = 0; s < made.literalLength.size(); ++s)
            made.literalLength[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        made.distance.fill(5);
        made.makeCodes();
        return made;
    }();
    return codes;
}

// The bits the symbols take in codes made for them, by their entropy.
double EntropyBits(std::span<const uint32_t> frequencies)
{
    double total = 0, sum = 0;
    for (const uint32_t f : frequencies) {
        if (f == 0) continue;
        total += f;
        sum += f * std::log2(static_cast<double>(f));
    }
    return total > 0 ? total * std::log2(total) - sum : 0;
}

double EntropyBits(const Frequencies& counted)
{
    return EntropyBits(counted.literalLength) + EntropyBits(counted.distance);
}

uint64_t DataBits(const Frequencies& counted, const BlockCodes& codes)
{
    uint64_t bits = 0;
    for (std::size_t s = 0; s < kLiteralLengthSymbols; ++s) bits += uint64_t{counted.literalLength[s]} * codes.literalLength[s];
    for (std::size_t s = 0; s < kDistanceSymbols; ++s) bits += uint64_t{counted.distance[s]} * codes.distance[s];
    return bits;
}

// The code lengths of a dynamic header, run-length coded: symbols 0..15 a
// length, 16 the last length 3..6 times, 17 and 18 zeros 3..10 and 11..138
// times, each with its extra bits.
struct HeaderSymbol {
    uint8_t symbol;
    uint8_t extra;
};
constexpr std::array<uint8_t, kCodeLengthSymbols> kHeaderExtraBits{0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                   0, 0, 0, 0, 0, 0, 2, 3, 7};

std::vector<HeaderSymbol> RunLengths(std::span<const uint8_t> lengths)
{
    std::vector<HeaderSymbol> symbols;
    for (std::size_t at = 0; at < lengths.size();) {
        const uint8_t length = lengths[at];
        std::size_t run = 1;
        while (at + run < lengths.size() && lengths[at + run] == length) ++run;
        at += run;
        if (length == 0) {
            for (; run >= 11; run -= std::min<std::size_t>(run, 138))
                symbols.push_back({18, static_cast<uint8_t>(std::min<std::size_t>(run, 138) - 11)});
            if (run >= 3) {
                symbols.push_back({17, static_cast<uint8_t>(run - 3)});
                run = 0;
            }
        } else {
            symbols.push_back({length, 0});
            --run;
            for (; run >= 3; run -= std::min<std::size_t>(run, 6))
                symbols.push_back({16, static_cast<uint8_t>(std::min<std::size_t>(run, 6) - 3)});
        }
        for (; run > 0; --run) symbols.push_back({length, 0});
    }
    return symbols;
}

// A dynamic block's header, ready to write, and its size in bits.
struct DynamicHeader {
    std::size_t literalLengthCount = 0;  // HLIT + 257
    std::size_t distanceCount = 0;       // HDIST + 1
    std::size_t codeLengthCount = 0;     // HCLEN + 4
    std::vector<HeaderSymbol> symbols;
    std::array<uint8_t, kCodeLengthSymbols> codeLengthLength{};
    std::array<uint16_t, kCodeLengthSymbols> codeLengthCode{};
    uint64_t bits = 0;
};

DynamicHeader MakeHeader(const BlockCodes& codes)
{
    DynamicHeader header;
    header.literalLengthCount = kLiteralLengthSymbols;
    while (header.literalLengthCount > 257 && codes.literalLength[header.literalLengthCount - 1] == 0)
        --header.literalLengthCount;
    header.distanceCount = kDistanceSymbols;
    while (header.distanceCount > 1 && codes.distance[header.distanceCount - 1] == 0) --header.distanceCount;
    std::vector<uint8_t> lengths(codes.literalLength.begin(), codes.literalLength.begin() + header.literalLengthCount);
    lengths.insert(lengths.end(), codes.distance.begin(), codes.distance.begin() + header.distanceCount);
    header.symbols = RunLengths(lengths);

    std::array<uint32_t, kCodeLengthSymbols> counted{};
    for (const HeaderSymbol& symbol : header.symbols) ++counted[symbol.symbol];
    HuffmanLengths(counted, header.codeLengthLength, kLongestCodeLengthCode);
    CanonicalCodes(header.codeLengthLength, header.codeLengthCode);
    header.codeLengthCount = kCodeLengthSymbols;
    while (header.codeLengthCount > 4 && header.codeLengthLength[kCodeLengthOrder[header.codeLengthCount - 1]] == 0)
        --header.codeLengthCount;

    header.bits = 5 + 5 + 4 + 3 * header.codeLengthCount;
    for (const HeaderSymbol& symbol : header.symbols)
        header.bits += header.codeLengthLength[symbol.symbol] + kHeaderExtraBits[symbol.symbol];
    return header;
}

void PutHeader(BitWriter& writer, const DynamicHeader& header)
{
    writer.put(static_cast<uint32_t>(header.literalLengthCount - 257), 5);
    writer.put(static_cast<uint32_t>(header.distanceCount - 1), 5);
    writer.put(static_cast<uint32_t>(header.codeLengthCount - 4), 4);
    for (std::size_t i = 0; i < header.codeLengthCount; ++i) writer.put(header.codeLengthLength[kCodeLengthOrder[i]], 3);
    for (const HeaderSymbol& symbol : header.symbols) {
        writer.put(header.codeLengthCode[symbol.symbol], header.codeLengthLength[symbol.symbol]);
        writer.put(symbol.extra, kHeaderExtraBits[symbol.symbol]);
    }
}

void PutTokens(BitWriter& writer, std::span<const uint32_t> tokens, const BlockCodes& codes)
{
    const auto& lengths = LengthSymbols();
    for (const uint32_t token : tokens) {
        if (!(token & kRepeat)) {
            writer.put(codes.literalLengthCode[token], codes.literalLength[token]);
            continue;
        }
        const Coded& length = lengths[(token & ~kRepeat) >> kLengthShift];
        const uint32_t codeLength = codes.literalLength[length.symbol];
        writer.put(codes.literalLengthCode[length.symbol] | uint32_t{length.extra} << codeLength,
                   codeLength + length.extraCount);
        const Coded distance = DistanceSymbol((token & kDistanceMask) + 1);
        const uint32_t distanceLength = codes.distance[distance.symbol];
        writer.put(codes.distanceCode[distance.symbol] | uint32_t{distance.extra} << distanceLength,
                   distanceLength + distance.extraCount);
    }
    writer.put(codes.literalLengthCode[kEndOfBlock], codes.literalLength[kEndOfBlock]);
}

// One block: its own codes where they beat the fixed ones, header included.
void PutBlock(BitWriter& writer, std::span<const uint32_t> tokens, Frequencies counted, bool last)
{
    ++counted.literalLength[kEndOfBlock];
    BlockCodes dynamic;
    HuffmanLengths(counted.literalLength, std::span(dynamic.literalLength).first(kLiteralLengthSymbols), kLongestCode);
    HuffmanLengths(counted.distance, dynamic.distance, kLongestCode);
    dynamic.makeCodes();
    const DynamicHeader header = MakeHeader(dynamic);
    const bool useDynamic = header.bits + DataBits(counted, dynamic) < DataBits(counted, FixedCodes());
    writer.put(last ? 1u : 0u, 1);
    writer.put(useDynamic ? 2u : 1u, 2);  // BTYPE 10 dynamic, 01 fixed
    if (useDynamic) PutHeader(writer, header);
    PutTokens(writer, tokens, useDynamic ? dynamic : FixedCodes());
}

}  // namespace

bool DeflateRows(FilteredRowSource& source, const RowShape& shape, ByteSink& out, std::size_t stretch)
{
    RowsInHand rows(source, shape, stretch);
    const std::size_t size = rows.total();
    BitWriter writer;
    const std::array<uint8_t, 2> zlibHeader{0x78,   // deflate, 32 KiB window
                                            0x01};  // no dictionary, fastest; 0x7801 % 31 == 0
    writer.putBytes(zlibHeader);
    RepeatFinder repeats(shape.pixelBytes);
    std::vector<uint32_t> tokens;  // of the block being made
    tokens.reserve(2 * kChunkTokens);
    Frequencies block;
    double blockBits = 0;
    std::size_t at = 0;
    // A block's worst case: 48 bits a token (the longest codes and extra
    // bits of a length and a distance), the end code, and its header.
    const auto putBlock = [&](std::span<const uint32_t> blockTokens, const Frequencies& counted, bool last) {
        writer.makeRoom(6 * blockTokens.size() + 1024);
        PutBlock(writer, blockTokens, counted, last);
        return writer.takeInto(out);
    };
    do {
        const std::size_t chunkStart = tokens.size();
        Frequencies chunk;
        at = Tokenize(rows, at, repeats, tokens, kChunkTokens, chunk);
        Frequencies joined = block;
        joined.add(chunk);
        repeats.learn(joined);
        const double chunkBits = EntropyBits(chunk), joinedBits = EntropyBits(joined);
        const bool split = chunkStart > 0 &&
                           (chunkStart >= kMostBlockTokens || joinedBits > blockBits + chunkBits + kHeaderBitsGuess);
        if (split) {
            if (!putBlock(std::span(tokens).first(chunkStart), block, false)) return false;
            tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(chunkStart));
            block = chunk;
            blockBits = chunkBits;
        } else {
            block = joined;
            blockBits = joinedBits;
        }
    } while (at < size);
    writer.makeRoom(6 * tokens.size() + 1024);
    PutBlock(writer, tokens, block, true);
    writer.finish();
    const uint32_t adler = rows.adler();
    const std::array<uint8_t, 4> checksum{static_cast<uint8_t>(adler >> 24), static_cast<uint8_t>(adler >> 16),
                                          static_cast<uint8_t>(adler >> 8), static_cast<uint8_t>(adler)};
    writer.putBytes(checksum);
    return writer.takeInto(out);
}

namespace {

// Rows already in memory, given a row at a time.
class RowsInMemory final : public FilteredRowSource {
public:
    RowsInMemory(std::span<const uint8_t> rows, std::size_t rowBytes) : rows_(rows), rowBytes_(rowBytes) {}
    void nextRow(uint8_t* to) override
    {
        std::memcpy(to, rows_.data() + next_, rowBytes_);
        next_ += rowBytes_;
    }

private:
    std::span<const uint8_t> rows_;
    std::size_t rowBytes_;
    std::size_t next_ = 0;
};

}  // namespace

std::string DeflateRows(std::span<const uint8_t> rows, std::size_t pixelBytes)
{
    // How the bytes are cut into rows does not change the stream: here they
    // are one row.
    RowsInMemory source(rows, rows.size());
    std::string compressed;
    StringSink out(compressed);
    DeflateRows(source, RowShape{rows.size(), 1, pixelBytes}, out);
    return compressed;
}

}  // namespace gdi::png
