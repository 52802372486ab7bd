#pragma once
// The frame of a PDF file of one page, written as it goes: the page's
// content arrives in pieces and leaves in Flate-compressed streams of about
// a megabyte each (the page's contents are their sequence), so a page of
// any size keeps one piece in memory; the page, its tree, the catalogue,
// the document's title and the cross-reference table follow at the end.
// Pure C++.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/byte_sink.h"

struct libdeflate_compressor;

namespace gdi::pdf {

class PdfFile {
public:
    // A page `width` x `height` points; the title may be any UTF-8.
    PdfFile(ByteSink& sink, double width, double height, std::string_view title);
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // Where the page's content goes: whole operators are appended, then
    // contentAdded() lets a full piece go out.
    std::string& content() { return content_; }
    void contentAdded()
    {
        if (content_.size() >= kStreamBytes) flushContent();
    }

    // Writes the last stream and the rest of the file; false when any write
    // failed. Nothing is written after.
    bool finish();

private:
    static constexpr std::size_t kStreamBytes = 1 << 20;

    void flushContent();
    // Starts object `number` at the current offset.
    void beginObject(int number);
    void write(std::string_view bytes);

    ByteSink& sink_;
    std::string header_;  // the page's size and the title, kept for the end
    std::string content_;
    std::string compressed_;
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor_;
    std::vector<uint64_t> offsets_;  // of each object, by number (0 unused)
    std::vector<int> streams_;       // object numbers of the content streams
    uint64_t written_ = 0;
    bool failed_ = false;
    bool finished_ = false;
};

}  // namespace gdi::pdf
