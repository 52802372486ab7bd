/*
 * Counts rows in text that arrives in chunks of any size. feed takes one byte at a time, and
 * endPiece closes a piece at a newline, at the length limit or at a Ctrl+Z. The state lives in
 * members, so a piece or a byte-order mark may be split between two calls.
 */
#include "data/streamed_rows.h"

#include "data/data_file_reader.h"

namespace {

constexpr char kControlZ = '\x1A';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void StreamedRows::endPiece()
{
    rows_ += pieceHasToken_ ? 1 : 0;
    pieceLength_ = 0;
    pieceHasToken_ = false;
    pieceCommented_ = false;
}

void StreamedRows::feed(std::string_view bytes)
{
    for (const char c : bytes) {
        if (!wantsMore()) return;
        // The reader skips a UTF-8 byte-order mark at the start.
        if (!started_ && byteOrderMarkSeen_ < kByteOrderMark.size() && c == kByteOrderMark[byteOrderMarkSeen_]) {
            ++byteOrderMarkSeen_;
            continue;
        }
        if (!started_) {
            // Set before the nested feed, so that the withheld mark bytes count as text and are
            // not matched again.
            started_ = true;
            if (byteOrderMarkSeen_ < kByteOrderMark.size())  // not a mark after all
                feed(kByteOrderMark.substr(0, byteOrderMarkSeen_));
        }
        if (c == kControlZ) {
            endPiece();
            ended_ = true;
            return;
        }
        // The cut waits for the byte after a full piece; if that is a newline, it ends a piece
        // without a token and adds no row.
        if (pieceLength_ == DataFileReader::kLinePieceLimit) endPiece();
        ++pieceLength_;
        const CharClass charClass = kCharClasses[static_cast<unsigned char>(c)];
        if (c == '\n') {
            endPiece();
        } else if (!pieceCommented_) {
            pieceCommented_ = charClass == LineEnd;
            pieceHasToken_ = pieceHasToken_ || charClass == TokenChar;
        }
    }
}
