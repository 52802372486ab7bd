#include "platform/gdi/png/row_deflater.h"

#include "platform/gdi/png/huffman_lengths.h"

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

    // Keeps `at` (four bytes must be there); returns the place before with
    // the same hash, kNowhere when none.
    std::size_t insert(const uint8_t* bytes, std::size_t at)
    {
        if (at + 1 <= kept_) return before(at);  // kept already
        kept_ = at + 1;
        uint32_t& head = heads_[Hash(bytes + at)];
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

    Repeat at(std::span<const uint8_t> data, std::size_t at)
    {
        const Repeat best = peekedAt_ == at ? peeked_ : Find(data, at, afterRepeat_);
        peekedAt_ = kNotPeeked;
        afterRepeat_ = best.length >= kMinMatch;
        if (afterRepeat_ && !IsRun(best.distance)) previousFar_ = best.distance;
        return best;
    }

    // What at() gives at `at` when a literal goes before it.
    const Repeat& peek(std::span<const uint8_t> data, std::size_t at)
    {
        if (peekedAt_ != at) {
            peeked_ = Find(data, at, false);
            peekedAt_ = at;
        }
        return peeked_;
    }

    // Keeps the places inside a repeat just taken from `at`, all of a
    // short one's (in texture the next pattern may start anywhere).
    void passed(std::span<const uint8_t> data, std::size_t at, std::size_t length)
    {
        if (length > kKeptInside || data.size() < 4) return;
        const std::size_t end = std::min(at + length, data.size() - 3);
        for (std::size_t place = at + 1; place < end; ++place) chains_.insert(data.data(), place);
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

    Repeat Find(std::span<const uint8_t> data, std::size_t at, bool afterRun)
    {
        const uint8_t* bytes = data.data();
        const std::size_t left = data.size() - at;
        Repeat best = LongestRun(bytes, at, left);
        if (best.length >= kMaxMatch || left < 4) return best;
        // A run that starts within a run's stretch is taken as it is.
        if (!afterRun && best.length >= kMinMatch) {
            chains_.insert(bytes, at);
            return best;
        }
        const std::size_t limit = std::min(left, kMaxMatch);
        const std::size_t longEnough = afterRun ? kMaxMatch : kLongEnough;
        Repeat far{std::max(best.length, (afterRun ? kShortestAfterRun : kShortestInTexture) - 1), 0};
        const auto tryFar = [&](std::size_t distance) {
            if (distance == 0 || distance > at || distance > kWindow) return;
            const uint8_t* from = bytes + at - distance;
            // One byte turns most places away: the one that would make it longer.
            if (far.length < limit && from[far.length] != bytes[at + far.length]) return;
            const std::size_t length = RepeatLength(bytes + at, from, limit);
            if (length > far.length) far = {length, distance};
        };
        tryFar(previousFar_);
        std::size_t place = chains_.insert(bytes, at);
        for (std::size_t tries = afterRun ? kPlacesAfterRun : kPlacesInTexture;
             tries > 0 && place != Chains::kNowhere && at - place <= kWindow && far.length < longEnough; --tries) {
            tryFar(at - place);
            place = chains_.before(place);
        }
        if (far.distance != 0 && RunsCostMore(data, at, far.length, RepeatBits(far.length, far.distance))) best = far;
        return best;
    }

    Repeat LongestRun(const uint8_t* bytes, std::size_t at, std::size_t left) const
    {
        Repeat best;
        for (std::size_t k = 0; k < runs_.count && at >= runs_.distance[k]; ++k) {
            const std::size_t length = RepeatLength(bytes + at, bytes + at - runs_.distance[k], left);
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
    bool RunsCostMore(std::span<const uint8_t> data, std::size_t at, std::size_t length, float bits) const
    {
        const uint8_t* bytes = data.data();
        float counted = 0;
        for (const std::size_t end = at + length; at < end;) {
            if (counted > bits) return true;
            const Repeat run = LongestRun(bytes, at, end - at);
            if (run.length >= kMinMatch) {
                counted += RepeatBits(std::min(run.length, kMaxMatch), run.distance);
                at += std::min(run.length, kMaxMatch);
            } else {
                counted += costs_.literalLength[bytes[at]];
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
    Repeat peeked_;
};

// A repeat shorter than this gives way to one longer by two or more that
// starts at the next byte, as the byte becomes a literal.
constexpr std::size_t kLazyBelow = 32;
constexpr std::size_t kLazyGain = 2;

// Appends the tokens of data[at, ...) until the data ends or about `count`
// more are made, counting their symbols into `counted` (the end of block
// not counted); returns where the next ones start.
std::size_t Tokenize(std::span<const uint8_t> data, std::size_t at, RepeatFinder& repeats,
                     std::vector<uint32_t>& tokens, std::size_t count, Frequencies& counted)
{
    const auto& lengths = LengthSymbols();
    const uint8_t* bytes = data.data();
    const std::size_t end = data.size();
    const std::size_t enough = tokens.size() + count;
    while (at < end && tokens.size() < enough) {
        Repeat repeat = repeats.at(data, at);
        // A short repeat gives way to a longer one from the next byte.
        if (repeat.length >= kMinMatch && repeat.length < kLazyBelow && at + 1 < end &&
            repeats.peek(data, at + 1).length >= repeat.length + kLazyGain)
            repeat.length = 0;
        if (repeat.length < kMinMatch) {
            ++counted.literalLength[bytes[at]];
            tokens.push_back(bytes[at++]);
            continue;
        }
        repeats.passed(data, at, repeat.length);
        at += repeat.length;
        const uint16_t distanceSymbol = DistanceSymbol(repeat.distance).symbol;
        for (; repeat.length >= kMinMatch; repeat.length -= std::min(repeat.length, kMaxMatch)) {
            const std::size_t piece = std::min(repeat.length, kMaxMatch);
            tokens.push_back(RepeatToken(piece, repeat.distance));
            ++counted.literalLength[lengths[piece].symbol];
            ++counted.distance[distanceSymbol];
        }
        // A tail of 1 or 2 bytes, which no repeat can say, as literals.
        for (; repeat.length > 0; --repeat.length) {
            const uint8_t byte = bytes[at - repeat.length];
            tokens.push_back(byte);
            ++counted.literalLength[byte];
        }
    }
    return at;
}

// Bits into bytes, least significant first, into a buffer sized for the
// worst case beforehand.
class BitWriter {
public:
    explicit BitWriter(uint8_t* out) : out_(out) {}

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

    // The end: the last byte padded with zero bits.
    uint8_t* finish()
    {
        while (pendingCount_ > 0) {
            *out_++ = static_cast<uint8_t>(pending_);
            pending_ >>= 8;
            pendingCount_ = pendingCount_ > 8 ? pendingCount_ - 8 : 0;
        }
        return out_;
    }

private:
    uint8_t* out_;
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

void PutBigEndian(uint8_t*& out, uint32_t word)
{
    for (int shift = 24; shift >= 0; shift -= 8) *out++ = static_cast<uint8_t>(word >> shift);
}

}  // namespace

std::string DeflateRows(std::span<const uint8_t> rows, std::size_t pixelBytes)
{
    const std::size_t size = rows.size();
    // Every block costs at most what the fixed codes cost: 9 bits a byte at
    // worst, plus its 3 header bits and end code (a block holds at least
    // one chunk), the zlib header and checksum.
    const std::size_t capacity = size + size / 8 + 2 * (size / kChunkTokens + 1) + 16;
    // Not cleared first: only the bytes written are touched.
    const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(capacity);
    uint8_t* out = buffer.get();
    *out++ = 0x78;  // deflate, 32 KiB window
    *out++ = 0x01;  // no dictionary, fastest; header check: 0x7801 % 31 == 0

    BitWriter writer(out);
    RepeatFinder repeats(pixelBytes);
    std::vector<uint32_t> tokens;  // of the block being made
    tokens.reserve(2 * kChunkTokens);
    Frequencies block;
    double blockBits = 0;
    std::size_t at = 0;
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
            PutBlock(writer, std::span(tokens).first(chunkStart), block, false);
            tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(chunkStart));
            block = chunk;
            blockBits = chunkBits;
        } else {
            block = joined;
            blockBits = joinedBits;
        }
    } while (at < size);
    PutBlock(writer, tokens, block, true);
    out = writer.finish();
    PutBigEndian(out, static_cast<uint32_t>(libdeflate_adler32(1, rows.data(), rows.size())));
    return std::string(reinterpret_cast<const char*>(buffer.get()), static_cast<std::size_t>(out - buffer.get()));
}

}  // namespace gdi::png
