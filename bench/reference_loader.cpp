/*
 * Reads a text file of numbers into one float vector per column by going through it twice. The
 * first pass counts the rows and finds the shortest one, and the second parses straight into
 * vectors already at their final size. Both passes split lines and tokens with the same helpers,
 * so they agree on which lines are rows.
 */
#include "bench/reference_loader.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; }

// Calls lineHandler for every line of the file, read in 1 MiB blocks.
template <typename Handler>
bool ForEachLine(const std::string& path, Handler&& lineHandler)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return false;
    constexpr size_t kSize = 1 << 20;
    auto buffer = std::make_unique<char[]>(kSize);
    size_t kept = 0;
    for (;;) {
        size_t got = std::fread(buffer.get() + kept, 1, kSize - kept, file.get());
        size_t end = kept + got;
        size_t start = 0;
        while (const void* nl = std::memchr(buffer.get() + start, '\n', end - start)) {
            size_t stop = static_cast<const char*>(nl) - buffer.get();
            lineHandler(std::string_view(buffer.get() + start, stop - start));
            start = stop + 1;
        }
        // The unfinished line moves to the front and the next read lands behind it: a block ending
        // in "7 8\n9 " keeps 2 bytes.
        kept = end - start;
        std::memmove(buffer.get(), buffer.get() + start, kept);
        if (got == 0) {
            // A last line without a newline is still handed over.
            if (kept > 0)
                lineHandler(std::string_view(buffer.get(), kept));
            return true;
        }
    }
}

template <typename TokenHandler>
void ForEachToken(std::string_view line, TokenHandler&& tokenHandler)
{
    size_t hash = line.find('#');
    if (hash != std::string_view::npos)
        line = line.substr(0, hash);
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsSeparator(line[at]))
            ++at;
        size_t start = at;
        while (at < line.size() && !IsSeparator(line[at]))
            ++at;
        // A handler that returns false ends the line early.
        if (at > start && !tokenHandler(line.substr(start, at - start)))
            return;
    }
}

}  // namespace

bool ReferenceLoad(const std::string& path, ReferenceDocument& document)
{
    size_t rows = 0;
    size_t columnCount = 0;
    bool counted = ForEachLine(path, [&](std::string_view line) {
        size_t tokens = 0;
        ForEachToken(line, [&](std::string_view) { return ++tokens, true; });
        if (tokens == 0)
            return;
        // The shortest row sets the width: rows of 3, 2 and 4 tokens give 2 columns.
        columnCount = rows++ == 0 ? tokens : std::min(columnCount, tokens);
    });
    if (!counted)
        return false;

    document.columns.assign(columnCount, std::vector<float>(rows));
    size_t row = 0;
    return ForEachLine(path, [&](std::string_view line) {
        size_t column = 0;
        ForEachToken(line, [&](std::string_view token) {
            // std::from_chars does not accept a leading plus sign.
            if (token.front() == '+')
                token.remove_prefix(1);
            // Stays 0 when the token does not parse, and the token still takes up its column.
            float value = 0;
            std::from_chars(token.data(), token.data() + token.size(), value);
            document.columns[column][row] = value;
            return ++column < columnCount;
        });
        // Blank and comment-only lines take no row, just as in the count.
        if (column > 0)
            ++row;
    });
}
