/*
 * Writes a one-page PDF from front to back, counting bytes so that each object's offset is known
 * when the cross-reference table is due. Content gathers in one buffer and leaves as numbered
 * compressed streams; finish() then writes the page, which can list the streams only once all are
 * out, with the other fixed objects, the table and the trailer. The first failure sets `failed_`,
 * after which write() does nothing, so the steps run on unchecked and finish() reports it.
 */
#include "platform/gdi/pdf/pdf_file.h"

#include <cstdio>
#include <libdeflate.h>

#include "platform/gdi/vector/number_text.h"

namespace gdi::pdf {

namespace {

// The objects written at the end; the content streams are numbered after.
constexpr int kCatalog = 1, kPages = 2, kPage = 3, kInfo = 4, kFirstStream = 5;

// Fast levels compress a chart's repetitive operators nearly as well as
// the slow ones.
constexpr int kCompressionLevel = 4;

// UTF-8 as UTF-16 code units; a malformed byte stands for itself.
std::vector<uint16_t> Utf16Of(std::string_view text)
{
    std::vector<uint16_t> units;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the sequence's length; 0 marks a byte that cannot lead,
        // such as a continuation byte.
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        uint32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        // The length is checked against the end before the loop reads any continuation byte.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next >> 6) == 2;
            code = (code << 6) | (next & 0x3F);
        }
        // Only one byte is skipped, so the next is tried as a lead again: E9 followed by "a" gives
        // 00E9, then 0061.
        if (!valid) {
            units.push_back(byte);
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // A surrogate pair: 1F600 less 10000 is F600, whose upper bits give D83D and lower ten
            // bits DE00.
            code -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 | (code >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 | (code & 0x3FF)));
        } else {
            units.push_back(static_cast<uint16_t>(code));
        }
        i += static_cast<std::size_t>(length);
    }
    return units;
}

// A text string of the document's information: printable ASCII as it is,
// anything else as UTF-16 with its byte order mark.
std::string TextString(std::string_view text)
{
    bool plain = true;
    for (const char c : text) plain = plain && c >= 0x20 && c < 0x7F;
    std::string out;
    if (plain) {
        out += '(';
        for (const char c : text) {
            // Brackets delimit a literal string and the backslash escapes, so "A (1)" is written
            // as (A \(1\)).
            if (c == '(' || c == ')' || c == '\\') out += '\\';
            out += c;
        }
        return out + ')';
    }
    out = "<FEFF";
    char hex[8];
    for (const uint16_t unit : Utf16Of(text)) {
        std::snprintf(hex, sizeof hex, "%04X", unsigned{unit});
        out += hex;
    }
    return out + '>';
}

}  // namespace

PdfFile::PdfFile(ByteSink& sink, double width, double height, std::string_view title)
    : sink_(sink), compressor_(libdeflate_alloc_compressor(kCompressionLevel), libdeflate_free_compressor)
{
    // Two parts with a line feed between them: the page box, then the title already in PDF form.
    // finish() splits them at the first line feed.
    header_ = "/MediaBox [0 0 ";
    vector::AppendNumber(header_, width);
    header_ += ' ';
    vector::AppendNumber(header_, height);
    header_ += "]\n";
    header_ += TextString(title);
    content_.reserve(kStreamBytes + 4096);
    offsets_.resize(kFirstStream);
    // The second line's bytes above 127 tell transfer programs the file is binary.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    if (!compressor_) failed_ = true;
}

// Writes nothing: without finish() the output has no page tree and no cross-reference table.
PdfFile::~PdfFile() = default;

void PdfFile::write(std::string_view bytes)
{
    if (failed_) return;
    if (!sink_.write(bytes)) {
        failed_ = true;
        return;
    }
    written_ += bytes.size();
}

void PdfFile::beginObject(int number)
{
    if (offsets_.size() <= static_cast<std::size_t>(number)) offsets_.resize(static_cast<std::size_t>(number) + 1);
    // The offset must be taken before the object's first byte is written.
    offsets_[static_cast<std::size_t>(number)] = written_;
    write(std::to_string(number) + " 0 obj\n");
}

void PdfFile::flushContent()
{
    if (!failed_) {
        compressed_.resize(libdeflate_zlib_compress_bound(compressor_.get(), content_.size()));
        const std::size_t size = libdeflate_zlib_compress(compressor_.get(), content_.data(), content_.size(),
                                                          compressed_.data(), compressed_.size());
        if (size == 0) failed_ = true;  // cannot happen within the bound
        // Streams are numbered 5, 6, 7 and so on without gaps, so each table entry from 1 up
        // belongs to an object.
        const int number = kFirstStream + static_cast<int>(streams_.size());
        streams_.push_back(number);
        beginObject(number);
        // The piece is compressed whole before its object starts, so the length can stand in front
        // of the data. It leaves out the line feed before `endstream`.
        write("<< /Length " + std::to_string(size) + " /Filter /FlateDecode >>\nstream\n");
        write(std::string_view(compressed_.data(), size));
        write("\nendstream\nendobj\n");
    }
    // Emptied after a failure too, so content that can no longer be written does not pile up.
    content_.clear();
}

bool PdfFile::finish()
{
    if (finished_) return !failed_;
    finished_ = true;
    // A page with nothing drawn still gets one stream, so the list of contents below has an entry.
    if (!content_.empty() || streams_.empty()) flushContent();
    const std::size_t titleStart = header_.find('\n') + 1;
    beginObject(kCatalog);
    // The references written out here, in the page tree, the page and the trailer repeat the
    // object numbers set at the top; they have to change together.
    write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    beginObject(kPages);
    write("<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n");
    beginObject(kPage);
    std::string page = "<< /Type /Page /Parent 2 0 R " + header_.substr(0, titleStart) +
                       "/Resources << >>\n/Contents [";
    for (const int stream : streams_) page += std::to_string(stream) + " 0 R ";
    // Replaces the space after the last reference.
    page.back() = ']';
    write(page + " >>\nendobj\n");
    beginObject(kInfo);
    write("<< /Title " + header_.substr(titleStart) + " /Creator (Vantrel) /Producer (Vantrel) >>\nendobj\n");

    // Taken before the table is written, as `startxref` must point at its first byte.
    const uint64_t table = written_;
    std::string xref = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
    char entry[32];
    for (std::size_t n = 1; n < offsets_.size(); ++n) {
        // The format wants entries of exactly 20 bytes: ten digits, five digits, the letter, the
        // spaces and the line feed.
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offsets_[n]));
        xref += entry;
        if (xref.size() >= kStreamBytes) {
            write(xref);
            xref.clear();
        }
    }
    xref += "trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" +
            std::to_string(table) + "\n%%EOF\n";
    write(xref);
    return !failed_;
}

}  // namespace gdi::pdf
