#pragma once
// The line pieces of text held in memory, cut as DataFileReader cuts the
// file: up to and including a newline, at most 2045 characters. The text
// must end where a piece ends (after a newline, at the end of the input, or
// a whole number of pieces into a long line).

#include "data/data_file_reader.h"

#include <cstring>
#include <string_view>

class LinePieces {
public:
    explicit LinePieces(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool Next(std::string_view& piece)
    {
        if (at_ == end_)
            return false;
        const size_t window = std::min(static_cast<size_t>(end_ - at_), DataFileReader::kLinePieceLimit);
        const auto* newline = static_cast<const char*>(std::memchr(at_, '\n', window));
        const size_t length = newline ? static_cast<size_t>(newline - at_) + 1 : window;
        piece = std::string_view(at_, length);
        at_ += length;
        return true;
    }

private:
    const char* at_;
    const char* end_;
};
