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

// The lines with tokens of a slice, as ParseSlice counts them, up to lineLimit.
int LinesWithTokens(std::string_view text, int lineLimit)
{
    int lines = 0;
    LinePieces pieces(text);
    for (std::string_view piece; lines < lineLimit && pieces.Next(piece);) {
        LineTokens tokens(piece);
        std::string_view first;
        lines += tokens.Next(first) ? 1 : 0;
    }
    return lines;
}

SliceRows ParseIntoColumns(std::string_view text, std::span<DataColumn> document, int firstRow, int lineLimit)
{
    return ParseSlice(text, document.size(), lineLimit,
                      [&](int row, std::size_t c, float value) { document[c].values[firstRow + row] = value; });
}

// Moves `count` rows of every column from row `from` down to row `to`.
void MoveRowsDown(std::span<DataColumn> document, int from, int to, int count)
{
    if (from == to || count <= 0)
        return;
    for (DataColumn& column : document)
        std::memmove(column.values + to, column.values + from, static_cast<std::size_t>(count) * sizeof(float));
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

// Each slice of a chunk is parsed straight into the columns, from the row
// it would start at were no row before it dropped by a ";" (its lines with
// tokens are counted first); a slice that starts lower after all is moved
// down to where the rows before it end.
int ParseRowsInSlices(DataFileReader& reader, std::span<DataColumn> document, int countedRows)
{
    int lines = 0;
    int stored = 0;
    TextChunks chunks(reader, LoaderThreads.chunkBytes);
    std::string_view chunk;
    while (lines < countedRows && chunks.Next(chunk)) {
        const std::vector<std::string_view> slices = Slices(chunk, SliceCount(chunk));
        const int limit = countedRows - lines;
        std::vector<int> linesIn(slices.size());
        RunInParallel(slices.size(), [&](std::size_t k) { linesIn[k] = LinesWithTokens(slices[k], limit); });
        // Where each slice's lines start among the chunk's, and how many of
        // them are within the limit.
        std::vector<int> firstLine(slices.size());
        std::vector<int> lineLimit(slices.size());
        int before = 0;
        for (std::size_t k = 0; k < slices.size(); ++k) {
            firstLine[k] = before;
            lineLimit[k] = limit - before;
            before = std::min(before + linesIn[k], limit);
        }
        const int chunkFirstRow = stored;
        std::vector<SliceRows> rows(slices.size());
        RunInParallel(slices.size(), [&](std::size_t k) {
            if (lineLimit[k] > 0)
                rows[k] = ParseIntoColumns(slices[k], document, chunkFirstRow + firstLine[k], lineLimit[k]);
        });
        for (std::size_t k = 0; k < slices.size(); ++k) {
            MoveRowsDown(document, chunkFirstRow + firstLine[k], stored, rows[k].stored);
            lines += rows[k].lines;
            stored += rows[k].stored;
        }
    }
    return stored;
}
