#include "platform/user/window_records.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenuBar>
#include <QPainter>

namespace user {
namespace {

uint8_t ModifierFlags(Qt::KeyboardModifiers modifiers)
{
    uint8_t flags = 0;
    if (modifiers & Qt::ControlModifier) flags |= FCONTROL;
    if (modifiers & Qt::ShiftModifier) flags |= FSHIFT;
    if (modifiers & Qt::AltModifier) flags |= FALT;
    return flags;
}

// The character the key types: Ctrl with a letter types its control code
// whatever the desktop reports as the event's text.
char16_t TypedCharacter(const QKeyEvent& event)
{
    const int key = event.key();
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<char16_t>(key - Qt::Key_A + 1);
    const QString text = event.text();
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

MSG KeyMessage(HWND window, uint16_t message, const QKeyEvent& event)
{
    MSG key;
    key.hwnd = window;
    key.message = message;
    key.wParam = VirtualKeyFromQt(event.key());
    key.lParam = MAKELPARAM(1,  // repeat count
                            static_cast<uint16_t>(event.nativeScanCode() & 0xFF));
    key.keyModifiers = ModifierFlags(event.modifiers());
    if (message == WM_KEYDOWN) key.character = TypedCharacter(event);
    return key;
}

}  // namespace

FrameWidget::FrameWidget(HWND window) : window_(window), client_(new ClientWidget(window, this))
{
    setFocusPolicy(Qt::StrongFocus);
}

void FrameWidget::setMenuBar(QMenuBar* bar)
{
    menuBar_ = bar;
    if (bar) {
        bar->setParent(this);
        // Inside the window, never a desktop-wide menu: the client area's
        // position must not depend on the desktop.
        bar->setNativeMenuBar(false);
        bar->show();
    }
    placeChildren();
}

int FrameWidget::menuBarHeight() const { return menuBar_ ? menuBar_->sizeHint().height() : 0; }

void FrameWidget::setClientSize(QSize size)
{
    resize(size.width(), size.height() + menuBarHeight());
    // A hidden window gets its resize event only when shown; the client area
    // must have its size before that (WM_CREATE asks for it).
    placeChildren();
}

void FrameWidget::placeChildren()
{
    const int barHeight = menuBarHeight();
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), barHeight);
    client_->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
}

void FrameWidget::resizeEvent(QResizeEvent*) { placeChildren(); }

void FrameWidget::keyPressEvent(QKeyEvent* event)
{
    PostInputMessage(KeyMessage(window_, WM_KEYDOWN, *event));
    event->accept();
}

void FrameWidget::keyReleaseEvent(QKeyEvent* event)
{
    PostInputMessage(KeyMessage(window_, WM_KEYUP, *event));
    event->accept();
}

void FrameWidget::closeEvent(QCloseEvent* event)
{
    // The window procedure decides: DefWindowProc destroys the window.
    event->ignore();
    MSG close;
    close.hwnd = window_;
    close.message = WM_CLOSE;
    PostInputMessage(close);
}

ClientWidget::ClientWidget(HWND window, QWidget* parent) : QWidget(parent), window_(window)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void ClientWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const WindowRecord* record = FindWindowRecord(window_);
    const QImage* pixels = record ? &record->backBuffer->pixels() : nullptr;
    const QSize covered = pixels ? pixels->size().boundedTo(size()) : QSize(0, 0);
    if (!covered.isEmpty()) painter.drawImage(QPoint(0, 0), *pixels);
    // What the back buffer does not cover yet (the window just grew) stays
    // light grey until the queue's paint reaches it.
    const QColor unpainted(192, 192, 192);
    if (covered.width() < width())
        painter.fillRect(covered.width(), 0, width() - covered.width(), covered.height(), unpainted);
    if (covered.height() < height())
        painter.fillRect(0, covered.height(), width(), height() - covered.height(), unpainted);
}

void ClientWidget::resizeEvent(QResizeEvent* event)
{
    WindowRecord* record = FindWindowRecord(window_);
    if (!record || record->destroying) return;
    // The program paints its whole client area: the whole of it is invalid.
    record->invalid = QRect(QPoint(0, 0), event->size());
    PostSizeMessage(window_, event->size());
}

void ClientWidget::mouseMoveEvent(QMouseEvent* event)
{
    PointerMoved(window_, event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void ClientWidget::leaveEvent(QEvent* event)
{
    PointerLeft(window_);
    QWidget::leaveEvent(event);
}

}  // namespace user
