#include "data/sliced_passes.h"

#include "data/data_state.h"
#include "data/line_pieces.h"
#include "data/row_reading.h"
#include "platform/kernel/parallel_work.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// The file's text in chunks of whole line pieces: each chunk ends after its
// last newline, or, inside a line longer than the chunk, after its last
// whole piece; the rest starts the next chunk.
class TextChunks {
public:
    TextChunks(DataFileReader& reader, std::size_t capacity)
        : reader_(reader), capacity_(std::max(capacity, 2 * DataFileReader::kLinePieceLimit)),
          buffer_(std::make_unique_for_overwrite<char[]>(capacity_))
    {
    }

    bool Next(std::string_view& chunk)
    {
        std::memmove(buffer_.get(), buffer_.get() + handedOut_, carried_);
        const std::size_t wanted = capacity_ - carried_;
        const std::size_t read = reader_.ReadText(buffer_.get() + carried_, wanted, LoaderThreadCount());
        const std::size_t filled = carried_ + read;
        if (filled == 0 || reader_.Error())
            return false;
        std::size_t cut = filled;
        if (read == wanted) {  // more may follow
            if (const auto* newline = static_cast<const char*>(::memrchr(buffer_.get(), '\n', filled)))
                cut = static_cast<std::size_t>(newline - buffer_.get()) + 1;
            else
                cut = filled - filled % DataFileReader::kLinePieceLimit;
        }
        chunk = std::string_view(buffer_.get(), cut);
        handedOut_ = cut;
        carried_ = filled - cut;
        return true;
    }

private:
    DataFileReader& reader_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::size_t handedOut_ = 0;
    std::size_t carried_ = 0;
};

// The chunk cut after newlines into at most `count` slices of about equal
// size; a slice without a newline to end it joins the next.
std::vector<std::string_view> Slices(std::string_view chunk, int count)
{
    std::vector<std::string_view> slices;
    std::size_t start = 0;
    for (int k = 1; k < count; ++k) {
        const std::size_t target = std::max(start, chunk.size() * static_cast<std::size_t>(k) / static_cast<std::size_t>(count));
        const std::size_t newline = chunk.find('\n', target);
        if (newline == std::string_view::npos || newline + 1 >= chunk.size())
            break;
        slices.push_back(chunk.substr(start, newline + 1 - start));
        start = newline + 1;
    }
    slices.push_back(chunk.substr(start));
    return slices;
}

int SliceCount(std::string_view chunk)
{
    const std::size_t bySize = chunk.size() / std::max<std::size_t>(LoaderThreads.sliceBytes, 1);
    return static_cast<int>(std::clamp<std::size_t>(bySize, 1, static_cast<std::size_t>(LoaderThreadCount())));
}

struct SliceCountResult {
    int rows = 0;
    int fewest = 0;
    int most = 0;
};

SliceCountResult CountSlice(std::string_view text, int rowLimit)
{
    SliceCountResult count;
    LinePieces pieces(text);
    for (std::string_view piece; count.rows < rowLimit && pieces.Next(piece);) {
        const int tokens = CountTokens(piece);
        if (tokens == 0)
            continue;
        count.fewest = ++count.rows == 1 ? tokens : std::min(count.fewest, tokens);
        count.most = std::max(count.most, tokens);
    }
    return count;
}

// The rows of a slice: how many lines with tokens it read and how many rows
// it stored, through put(row, c, value) with rows counted from the slice's
// first.
struct SliceRows {
    int lines = 0;
    int stored = 0;
};

template <class Put>
SliceRows ParseSlice(std::string_view text, std::size_t columnCount, int lineLimit, Put&& put)
{
    SliceRows rows;
    LinePieces pieces(text);
    for (std::string_view piece; rows.lines < lineLimit && pieces.Next(piece);) {
        LineTokens tokens(piece);
        std::string_view first;
        if (!tokens.Next(first))
            continue;
        ++rows.lines;
        const int row = rows.stored;
        if (ReadRow(first, tokens, columnCount, [&](std::size_t c, float value) { put(row, c, value); }))
            ++rows.stored;
    }
    return rows;
}

// A slice parsed before the row it starts at is known: its values row by
// row, copied into the columns afterwards.
struct ParkedSlice {
    SliceRows rows;
    std::vector<float> values;
};

SliceRows ParseIntoColumns(std::string_view text, std::span<DataColumn> document, int firstRow, int lineLimit)
{
    return ParseSlice(text, document.size(), lineLimit,
                      [&](int row, std::size_t c, float value) { document[c].values[firstRow + row] = value; });
}

ParkedSlice ParseParked(std::string_view text, std::size_t columnCount, int lineLimit)
{
    ParkedSlice parked;
    parked.rows = ParseSlice(text, columnCount, lineLimit, [&](int row, std::size_t c, float value) {
        const std::size_t at = static_cast<std::size_t>(row) * columnCount + c;
        if (at >= parked.values.size())
            parked.values.resize(at + columnCount);
        parked.values[at] = value;
    });
    return parked;
}

void CopyParked(const ParkedSlice& parked, std::span<DataColumn> document, int firstRow)
{
    const std::size_t columnCount = document.size();
    for (int row = 0; row < parked.rows.stored; ++row) {
        const float* values = parked.values.data() + static_cast<std::size_t>(row) * columnCount;
        for (std::size_t c = 0; c < columnCount; ++c)
            document[c].values[firstRow + row] = values[c];
    }
}

}  // namespace

int LoaderThreadCount()
{
    if (LoaderThreads.threads > 0)
        return LoaderThreads.threads;
    return AvailableProcessors();
}

CountedRows CountRowsInSlices(DataFileReader& reader, int rowLimit)
{
    CountedRows total;
    int most = 0;
    auto join = [&](const SliceCountResult& slice) {
        if (slice.rows == 0)
            return;
        total.fewestTokens = total.rows == 0 ? slice.fewest : std::min(total.fewestTokens, slice.fewest);
        most = std::max(most, slice.most);
        total.rows += slice.rows;
    };
    TextChunks chunks(reader, LoaderThreads.chunkBytes);
    std::string_view chunk;
    while (total.rows < rowLimit && chunks.Next(chunk)) {
        const std::vector<std::string_view> slices = Slices(chunk, SliceCount(chunk));
        std::vector<SliceCountResult> counts(slices.size());
        const int limit = rowLimit - total.rows;
        RunInParallel(slices.size(), [&](std::size_t k) { counts[k] = CountSlice(slices[k], limit); });
        for (std::size_t k = 0; k < slices.size() && total.rows < rowLimit; ++k) {
            // Only the rows up to the limit count, the slice's first ones.
            const bool past = counts[k].rows > rowLimit - total.rows;
            join(past ? CountSlice(slices[k], rowLimit - total.rows) : counts[k]);
        }
    }
    // Rows differ in length when the fewest and the most tokens differ.
    total.ragged = total.rows > 0 && total.fewestTokens != most;
    return total;
}

int ParseRowsInSlices(DataFileReader& reader, std::span<DataColumn> document, int countedRows)
{
    int lines = 0;
    int stored = 0;
    TextChunks chunks(reader, LoaderThreads.chunkBytes);
    std::string_view chunk;
    while (lines < countedRows && chunks.Next(chunk)) {
        const std::vector<std::string_view> slices = Slices(chunk, SliceCount(chunk));
        const int limit = countedRows - lines;
        // The first slice starts where the rows so far end: straight into
        // the columns. The others wait for the rows before them.
        SliceRows first;
        std::vector<ParkedSlice> parked(slices.size());
        RunInParallel(slices.size(), [&](std::size_t k) {
            if (k == 0)
                first = ParseIntoColumns(slices[0], document, stored, limit);
            else
                parked[k] = ParseParked(slices[k], document.size(), limit);
        });
        lines += first.lines;
        stored += first.stored;
        // Where each parked slice's rows start; copied all at once after.
        std::vector<int> starts(slices.size(), -1);
        for (std::size_t k = 1; k < slices.size() && lines < countedRows; ++k) {
            SliceRows rows = parked[k].rows;
            if (rows.lines > countedRows - lines)  // only its lines up to the limit
                rows = ParseIntoColumns(slices[k], document, stored, countedRows - lines);
            else
                starts[k] = stored;
            lines += rows.lines;
            stored += rows.stored;
        }
        RunInParallel(slices.size(), [&](std::size_t k) {
            if (starts[k] >= 0)
                CopyParked(parked[k], document, starts[k]);
        });
    }
    return stored;
}
