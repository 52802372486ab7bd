/*
 * Keeps a single QLabel as the tooltip, made on first use and then reused. ShowToolTip fills,
 * sizes and places it, HideToolTip only hides it, and DestroyToolTip deletes it. The stored text
 * tells whether a repeated call has anything to do.
 */
#include "platform/user/tool_tip.h"

#include "platform/user/window_records.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <memory>
#include <string>

namespace {

// Below the pointer's hot spot, clear of the arrow itself, so that the tip
// never comes between the pointer and the window it is over.
constexpr QPoint kOffset(4, 22);

struct ToolTip {
    std::unique_ptr<QLabel> label;
    std::string text;
};

ToolTip& Tip()
{
    static ToolTip tip;
    return tip;
}

QLabel& Label()
{
    ToolTip& tip = Tip();
    // Made here and not with the static, since a QWidget needs a running QApplication.
    if (!tip.label) {
        tip.label = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        QLabel& label = *tip.label;
        label.setAttribute(Qt::WA_ShowWithoutActivating);
        label.setAttribute(Qt::WA_TransparentForMouseEvents);
        label.setForegroundRole(QPalette::ToolTipText);
        label.setBackgroundRole(QPalette::ToolTipBase);
        label.setAutoFillBackground(true);
        label.setFrameStyle(QFrame::Box | QFrame::Plain);
        label.setMargin(3);
        label.setTextFormat(Qt::PlainText);
        label.setWordWrap(false);
    }
    return *tip.label;
}

// The tip's top left: beside the pointer, or left of and above it where
// the screen ends.
QPoint Placed(QPoint pointer, QSize size)
{
    QPoint at = pointer + kOffset;
    const QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return at;
    const QRect area = screen->availableGeometry();
    // QRect's right() is the last pixel inside, hence the + 1. On a screen 1920 wide, a tip of 100
    // at pointer x 1900 would end at 2004, so it moves to 1800; max keeps a wide tip from starting
    // off the left edge.
    if (at.x() + size.width() > area.right() + 1) at.setX(std::max(area.left(), pointer.x() - size.width()));
    if (at.y() + size.height() > area.bottom() + 1) at.setY(std::max(area.top(), pointer.y() - size.height() - 2));
    return at;
}

}  // namespace

void ShowToolTip(HWND window, POINT clientPoint, const char* text)
{
    const user::WindowRecord* record = user::FindWindowRecord(window);
    if (!record || !record->frame || !text || !*text) {
        HideToolTip();
        return;
    }
    ToolTip& tip = Tip();
    QLabel& label = Label();
    const QString shown = QString::fromUtf8(text);
    const QPoint pointer = record->frame->client()->mapToGlobal(QPoint(clientPoint.x, clientPoint.y));
    // The same text leaves a visible tip where it is, even if the pointer has moved.
    if (tip.text == text && label.isVisible()) return;
    tip.text = text;
    label.setText(shown);
    label.setWindowTitle(shown);
    label.setAccessibleName(shown);
    label.adjustSize();
    label.move(Placed(pointer, label.size()));
    label.show();
    label.raise();
}

void HideToolTip()
{
    ToolTip& tip = Tip();
    tip.text.clear();
    if (tip.label) tip.label->hide();
}

// Points into the stored string, so it is good only until the tip is next changed, hidden or
// destroyed.
const char* ToolTipText() { return Tip().text.c_str(); }

namespace user {

// Deletes the label too, which must happen while the QApplication still exists.
void DestroyToolTip() { Tip() = ToolTip{}; }

}  // namespace user
