/*
 * Paints message box icons into 32 by 32 images with QPainter. ClassicMessageBoxIcon picks a
 * drawing function from the icon bits of type, prepares a transparent image and lets that function
 * paint on it; three of the four shapes start from the same outlined disc.
 */
#include "platform/user/message_box_icons.h"

#include "platform/user/user_types.h"

#include <QPainter>
#include <QPolygon>

namespace user {
namespace {

constexpr int kSize = 32;

// Hard edges and the pure colours of the classic palette: no blending.
const QColor kBlack(0, 0, 0), kWhite(255, 255, 255), kBlue(0, 0, 255), kRed(255, 0, 0), kYellow(255, 255, 0);

void Disc(QPainter& painter, const QColor& fill)
{
    painter.setPen(QPen(kBlack, 1));
    painter.setBrush(fill);
    // The rectangle is 29 wide and the one-pixel outline adds one more, so the disc covers pixels
    // 1 to 30 and leaves a clear pixel on each side.
    painter.drawEllipse(QRect(1, 1, kSize - 3, kSize - 3));
}

void Information(QPainter& painter)
{
    Disc(painter, kWhite);
    painter.fillRect(14, 6, 4, 4, kBlue);    // the dot
    painter.fillRect(14, 12, 4, 12, kBlue);  // the stem
    painter.fillRect(12, 12, 2, 2, kBlue);   // its serifs
    painter.fillRect(12, 22, 8, 2, kBlue);
}

void Exclamation(QPainter& painter)
{
    painter.setPen(QPen(kBlack, 1));
    painter.setBrush(kYellow);
    painter.drawPolygon(QPolygon({QPoint(15, 1), QPoint(16, 1), QPoint(30, 29), QPoint(1, 29)}));
    painter.fillRect(14, 9, 4, 12, kBlack);
    painter.fillRect(14, 23, 4, 4, kBlack);
}

void Stop(QPainter& painter)
{
    Disc(painter, kRed);
    painter.setPen(QPen(kWhite, 4, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(10, 10, 20, 20);
    painter.drawLine(20, 10, 10, 20);
}

void Question(QPainter& painter)
{
    Disc(painter, kWhite);
    painter.setPen(QPen(kBlue, 4, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, counter-clockwise. From 180 degrees, minus 270
    // runs clockwise over the top and ends at the bottom, where the stem starts.
    painter.drawArc(QRect(10, 6, 11, 10), 180 * 16, -270 * 16);  // the hook, from its left end
    painter.fillRect(14, 15, 4, 5, kBlue);                        // down to the stem
    painter.fillRect(14, 22, 4, 4, kBlue);                        // the dot
}

}  // namespace

QImage ClassicMessageBoxIcon(uint16_t type)
{
    void (*draw)(QPainter&) = nullptr;
    switch (type & 0x00F0) {
    case MB_ICONASTERISK: draw = Information; break;
    case MB_ICONEXCLAMATION: draw = Exclamation; break;
    case MB_ICONHAND: draw = Stop; break;
    case MB_ICONQUESTION: draw = Question; break;
    default: return {};
    }
    QImage icon(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the shapes leave the corners unpainted.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing, false);
    draw(painter);
    return icon;
}

}  // namespace user
