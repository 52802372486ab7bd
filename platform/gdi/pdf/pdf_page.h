#pragma once
// A PDF page as a device: the picture's units at `unitsPerInch` from the
// page's top left, on a page `pageWidth` x `pageHeight` points. For the
// picture files and the printer's PDF driver alike. Private to the drawing
// layer.

#include <memory>
#include <string_view>

#include "platform/gdi/byte_sink.h"
#include "platform/gdi/vector/picture_device.h"

namespace gdi::pdf {

struct PageSize {
    int width = 0, height = 0;  // the picture, device units
    double unitsPerInch = 96;
    double pageWidth = 0, pageHeight = 0;  // points
};

// Writes into `sink`, which the device owns when `ownedSink` is it.
std::unique_ptr<vector::PictureDevice> MakePdfPage(ByteSink& sink, std::unique_ptr<ByteSink> ownedSink,
                                                   const PageSize& size, std::string_view title);

}  // namespace gdi::pdf
