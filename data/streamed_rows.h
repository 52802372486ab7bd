#pragma once
// The rows of a data file counted as its bytes stream past, the way the
// count pass counts them (line pieces of at most 2045 characters that hold
// a token; a Ctrl+Z ends the text), so that a copy of standard input can stop
// once it holds all a load reads: a stream that never ends then loads as its
// first rows do.

#include <cstddef>
#include <string_view>

class StreamedRows {
public:
    explicit StreamedRows(int rowLimit) : rowLimit_(rowLimit) {}

    // Counts the rows the bytes complete.
    void feed(std::string_view bytes);
    // False once rowLimit rows have been seen or the text has ended.
    bool wantsMore() const { return !ended_ && rows_ < rowLimit_; }
    int rows() const { return rows_; }

private:
    void endPiece();

    int rowLimit_;
    int rows_ = 0;
    std::size_t pieceLength_ = 0;
    bool pieceHasToken_ = false;
    bool pieceCommented_ = false;  // after a '#' or NUL: no more tokens in the piece
    std::size_t byteOrderMarkSeen_ = 0;
    bool started_ = false;
    bool ended_ = false;
};
