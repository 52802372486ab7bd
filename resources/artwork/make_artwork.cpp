// Draws the program's pictures and saves them as PNG files in the 16 colours
// of the classic display palette (and the icon's two-colour variant):
//   make_artwork OUTPUT_FOLDER
// The PNG files are kept in the repository; run this only to change them.

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVector>

#include <array>
#include <cstdio>

namespace {

// These entries are the colour table of the indexed images, so a pixel's stored value is a
// position in this list.
const QVector<QRgb> kSixteenColors = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

QImage ToSixteenColors(const QImage& picture)
{
    // Nearest colour, no dithering: the drawings use palette colours already.
    return picture.convertToFormat(QImage::Format_Indexed8, kSixteenColors,
                                   Qt::ThresholdDither | Qt::AvoidDither);
}

// Draws count bars side by side, standing near the bottom of area, with the four colours repeating
// from the fifth bar on. count must not be 0, as it divides the width.
void DrawBars(QPainter& painter, QRect area, int count)
{
    const std::array<QColor, 4> colors = {Qt::red, Qt::yellow, Qt::green, Qt::cyan};
    const int slot = area.width() / count;
    for (int i = 0; i < count; ++i) {
        // The factor steps through 3, 8, 6, 4, 9, 7, 5 and then repeats, so bars take 30% to 90%
        // of the area's height. In an area 24 high the first bar is 24 * 3 / 10 = 7 units tall.
        const int height = area.height() * (3 + (i * 5) % 7) / 10;
        // A sixth of the slot is left free before the bar and two thirds are filled: a slot of 25
        // gives a gap of 4 and a bar 16 wide.
        QRect bar(area.left() + i * slot + slot / 6, area.bottom() - height, slot * 2 / 3, height);
        painter.fillRect(bar, colors[static_cast<size_t>(i) % colors.size()]);
        painter.setPen(Qt::black);
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so shrinking
        // it keeps the outline on the filled bar.
        painter.drawRect(bar.adjusted(0, 0, -1, -1));
    }
}

QImage TitlePicture()
{
    QImage picture(280, 243, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 128));
    QPainter painter(&picture);
    // Smoothed edges would blend into shades outside the palette, which the conversion would then
    // snap to unrelated colours. The fonts below turn smoothing off for the same reason.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.fillRect(QRect(8, 8, 264, 227), qRgb(192, 192, 192));
    painter.setPen(qRgb(128, 128, 128));
    painter.drawRect(QRect(8, 8, 263, 226));

    QFont title("Nimbus Sans", 34, QFont::Bold);
    title.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(title);
    painter.setPen(qRgb(0, 0, 128));
    painter.drawText(QRect(8, 14, 264, 56), Qt::AlignCenter, "Vantrel");

    QRect plot(36, 78, 208, 110);
    painter.fillRect(plot, Qt::white);
    painter.setPen(qRgb(128, 128, 128));
    // QRect's bottom() is the last row inside, here 78 + 110 - 1 = 187, so the lines fall at 78,
    // 100, 122, 144 and 166.
    for (int y = plot.top(); y < plot.bottom(); y += 22) painter.drawLine(plot.left(), y, plot.right(), y);
    DrawBars(painter, plot.adjusted(4, 8, -4, 0), 8);
    painter.setPen(Qt::black);
    // Drawn after the bars and grid lines so that the frame stays unbroken on top of them.
    painter.drawRect(plot.adjusted(0, 0, -1, -1));

    QFont small("Nimbus Sans", 10);
    small.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(small);
    painter.setPen(Qt::black);
    painter.drawText(QRect(8, 194, 264, 18), Qt::AlignCenter, "Charts from columns of numbers");
    painter.drawText(QRect(8, 212, 264, 18), Qt::AlignCenter, "Point - Line - Bar");
    // Finishes painting before the image is read for the conversion.
    painter.end();
    return ToSixteenColors(picture);
}

QImage IconPicture(bool twoColors)
{
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 31, 31);
    if (twoColors) {
        for (int i = 0; i < 4; ++i) {
            // Heights run 6, 11, 16 and 21; subtracting them from 28 puts all four bars on the
            // same base line, with gaps of 2 between them.
            const int height = 6 + i * 5;
            painter.fillRect(QRect(4 + i * 6, 28 - height, 4, height), Qt::black);
        }
    } else {
        DrawBars(painter, QRect(3, 4, 26, 24), 4);
    }
    painter.end();
    // One bit a pixel; the picture is pure black and white here, so the threshold changes no
    // shape.
    if (twoColors) return picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    return ToSixteenColors(picture);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_artwork OUTPUT_FOLDER\n");
        return 2;
    }
    // Must be set before the application object is made, since that picks the platform plugin.
    // With "offscreen" the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]) + "/";
    // The chain stops at the first save that fails, leaving the later pictures unwritten, and the
    // exit code becomes 1. Saving doesn't create the folder, so it must exist already.
    const bool saved = TitlePicture().save(folder + "bmp_title.png") &&
                       IconPicture(false).save(folder + "chart_icon.png") &&
                       IconPicture(true).save(folder + "chart_icon_mono.png");
    return saved ? 0 : 1;
}
