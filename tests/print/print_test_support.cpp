/*
 * Turns a printed PDF into an image that tests can read pixel by pixel, then gives those pixels in
 * the byte order of COLORREF so that they compare directly with RGB values.
 */
#include "tests/print/print_test_support.h"

#include <cstdlib>

QImage RenderPdfPage(const std::string& pdfPath, const TemporaryFolder& scratch)
{
    const std::string prefix = (scratch.path() / "page").string();
    const std::string command = "pdftoppm -r 300 -singlefile '" + pdfPath + "' '" + prefix + "'";
    if (std::system(command.c_str()) != 0)
        return QImage();
    // With -singlefile, pdftoppm adds no page number to the prefix, so the name of the result is
    // known beforehand.
    return QImage(QString::fromStdString(prefix + ".ppm"));
}

uint32_t ColorAt(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    // QRgb keeps red in the high byte and COLORREF keeps it in the low one, so pure red 0xFF0000
    // becomes 0x0000FF.
    return static_cast<uint32_t>(qRed(pixel)) | static_cast<uint32_t>(qGreen(pixel)) << 8 |
           static_cast<uint32_t>(qBlue(pixel)) << 16;
}
