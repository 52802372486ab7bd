/*
 * Joins a PdfContent, which writes shapes as page operators, to a PictureDevice on the same sink.
 */
#include "platform/gdi/pdf/pdf_page.h"

#include "platform/gdi/pdf/pdf_content.h"

namespace gdi::pdf {

std::unique_ptr<vector::PictureDevice> MakePdfPage(ByteSink& sink, std::unique_ptr<ByteSink> ownedSink,
                                                   const PageSize& size, std::string_view title)
{
    auto content = std::make_unique<PdfContent>(sink, size.pageWidth, size.pageHeight, size.unitsPerInch, title);
    // Moving `ownedSink` moves the pointer, not the sink, so the content's reference holds.
    return std::make_unique<vector::PictureDevice>(sink, std::move(ownedSink), std::move(content), size.width, size.height);
}

}  // namespace gdi::pdf
