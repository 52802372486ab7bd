#pragma once
// What both passes do with one line piece, shared by the line-by-line
// reading and the sliced one.

#include "data/data_file_reader.h"
#include "data/number_token.h"

#include <cstddef>
#include <string_view>

// The tokens LineTokens would give, counted as the starts of runs of token
// characters before the line's end or comment: no branch on where tokens
// start, which the count pass cannot predict.
inline int CountTokens(std::string_view line)
{
    int count = 0;
    bool inToken = false;
    for (const char c : line) {
        const CharClass charClass = kCharClasses[static_cast<unsigned char>(c)];
        if (charClass == LineEnd)
            break;
        const bool tokenChar = charClass == TokenChar;
        count += tokenChar && !inToken;
        inToken = tokenChar;
    }
    return count;
}

// Converts the row whose first token is `token` into put(c, value) for its
// first columnCount tokens; false when the row ends early or a ";" token
// among them drops it (the values put before then are to be overwritten).
template <class Put>
bool ReadRow(std::string_view token, LineTokens& tokens, std::size_t columnCount, Put&& put)
{
    for (std::size_t c = 0; c < columnCount; ++c) {
        if (c > 0 && !tokens.Next(token))
            return false;
        if (token.front() == ';')
            return false;
        put(c, ConvertNumberToken(token));
    }
    return true;
}
