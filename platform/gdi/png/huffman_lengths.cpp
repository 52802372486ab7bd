#include "platform/gdi/png/huffman_lengths.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace gdi::png {

namespace {

constexpr unsigned kLongestCode = 15;

struct Leaf {
    uint32_t frequency;
    uint16_t symbol;
};

// How many leaves get each depth in an unlimited Huffman tree of the leaves,
// sorted by frequency: the two-queue method, leaves and merged nodes both
// taken in rising weight.
std::array<uint32_t, 64> DepthCounts(const std::vector<Leaf>& leaves)
{
    const std::size_t n = leaves.size();
    std::vector<uint64_t> weight(2 * n);
    std::vector<uint32_t> parent(2 * n, 0);
    for (std::size_t i = 0; i < n; ++i) weight[i] = leaves[i].frequency;
    std::size_t nextLeaf = 0, nextNode = n, made = n;
    const auto takeLightest = [&] {
        if (nextLeaf < n && (nextNode == made || weight[nextLeaf] <= weight[nextNode])) return nextLeaf++;
        return nextNode++;
    };
    while (made < 2 * n - 1) {
        const std::size_t a = takeLightest();
        const std::size_t b = takeLightest();
        weight[made] = weight[a] + weight[b];
        parent[a] = parent[b] = static_cast<uint32_t>(made);
        ++made;
    }
    // Depths from the root (the last node made, depth 0) down: every
    // node's parent was made after it.
    std::vector<uint8_t> depth(2 * n, 0);
    std::array<uint32_t, 64> counts{};
    for (std::size_t node = 2 * n - 2; node-- > 0;) {
        depth[node] = static_cast<uint8_t>(std::min<unsigned>(depth[parent[node]] + 1u, 63u));
        if (node < n) ++counts[depth[node]];
    }
    return counts;
}

// Moves leaves deeper than maxLength up to it, then makes room again by
// pushing leaves from shallower levels down, one code-space unit at a time,
// until the code is complete.
void LimitDepths(std::array<uint32_t, 64>& counts, unsigned maxLength)
{
    for (unsigned depth = maxLength + 1; depth < counts.size(); ++depth) {
        counts[maxLength] += counts[depth];
        counts[depth] = 0;
    }
    uint64_t used = 0;
    for (unsigned depth = 1; depth <= maxLength; ++depth) used += uint64_t{counts[depth]} << (maxLength - depth);
    const uint64_t space = uint64_t{1} << maxLength;
    while (used > space) {
        --counts[maxLength];
        for (unsigned depth = maxLength - 1; depth > 0; --depth) {
            if (counts[depth] == 0) continue;
            --counts[depth];
            counts[depth + 1] += 2;
            break;
        }
        --used;
    }
}

}  // namespace

void HuffmanLengths(std::span<const uint32_t> frequencies, std::span<uint8_t> lengths, unsigned maxLength)
{
    maxLength = std::min(maxLength, kLongestCode);
    std::fill(lengths.begin(), lengths.end(), uint8_t{0});
    std::vector<Leaf> leaves;
    for (std::size_t s = 0; s < frequencies.size(); ++s)
        if (frequencies[s] != 0) leaves.push_back({frequencies[s], static_cast<uint16_t>(s)});
    // One code alone would be an incomplete code: a second, never sent.
    for (std::size_t s = 0; leaves.size() < 2 && s < frequencies.size(); ++s)
        if (frequencies[s] == 0) leaves.push_back({0, static_cast<uint16_t>(s)});
    if (leaves.size() < 2) return;
    std::stable_sort(leaves.begin(), leaves.end(),
                     [](const Leaf& a, const Leaf& b) { return a.frequency < b.frequency; });

    std::array<uint32_t, 64> counts = DepthCounts(leaves);
    LimitDepths(counts, maxLength);
    // The rarest symbols take the longest codes.
    std::size_t leaf = 0;
    for (unsigned depth = maxLength; depth > 0; --depth)
        for (uint32_t i = 0; i < counts[depth]; ++i) lengths[leaves[leaf++].symbol] = static_cast<uint8_t>(depth);
}

void CanonicalCodes(std::span<const uint8_t> lengths, std::span<uint16_t> codes)
{
    std::array<uint16_t, kLongestCode + 2> countOf{};
    for (const uint8_t length : lengths) ++countOf[length];
    countOf[0] = 0;
    std::array<uint16_t, kLongestCode + 2> next{};
    uint32_t code = 0;
    for (unsigned length = 1; length <= kLongestCode; ++length) {
        code = (code + countOf[length - 1]) << 1;
        next[length] = static_cast<uint16_t>(code);
    }
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        const unsigned length = lengths[s];
        if (length == 0) {
            codes[s] = 0;
            continue;
        }
        const uint32_t value = next[length]++;
        uint32_t reversed = 0;
        for (unsigned bit = 0; bit < length; ++bit) reversed |= ((value >> bit) & 1u) << (length - 1 - bit);
        codes[s] = static_cast<uint16_t>(reversed);
    }
}

}  // namespace gdi::png
