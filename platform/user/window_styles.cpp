#include "platform/user/window_styles.h"

#include "platform/user/accessibility.h"
#include "platform/user/classic_style.h"

#include <QWidget>
#include <QWindow>

namespace user {
namespace {

Qt::WindowFlags FlagsForStyle(uint32_t style, bool dialog)
{
    Qt::WindowFlags flags = dialog ? Qt::Dialog : Qt::Window;
    // Only the boxes the style names: without this the desktop adds
    // minimise and maximise buttons to every window.
    flags |= Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

}  // namespace

void ApplyWindowStyle(QWidget& frame, uint32_t style, FrameRole role, QWidget* owner)
{
    UseClassicLook();
    // Screen readers learn from the role whether a window is a frame or a dialog.
    SetAccessibleFrameRole(frame, role.dialog);
    frame.setWindowFlags(FlagsForStyle(style, role.dialog));
    UseClassicPalette(frame);
    // No sizing frame, no resizing (nor maximising).
    if (!(style & WS_THICKFRAME)) frame.setFixedSize(frame.size());
    if (role.modal) frame.setWindowModality(Qt::WindowModal);
    if (owner) {
        // The desktop keeps the window above its owner and with it; the
        // owner's widget is not its parent, which would own and delete it.
        frame.winId();
        owner->winId();
        if (frame.windowHandle() && owner->windowHandle())
            frame.windowHandle()->setTransientParent(owner->windowHandle());
    }
}

void UseClassicPalette(QWidget& window)
{
    UseClassicLook();
    // Each widget on its own: the desktop's theme gives labels, buttons and
    // edit boxes palettes of their own, which a parent's does not override.
    window.setPalette(ClassicPalette());
    for (QWidget* child : window.findChildren<QWidget*>()) child->setPalette(ClassicPalette());
}

const QPalette& ClassicPalette()
{
    // Black on light grey, white edit boxes and lists, a blue selection;
    // built from fixed colours, since the style's own standard palette
    // follows the desktop's theme.
    static const QPalette palette = [] {
        // The face the dialogs' client areas are painted in (#C0C0C0):
        // menus, buttons and message boxes share it.
        const QColor background(192, 192, 192);
        const QColor dark = background.darker(150);
        const QColor mid = background.darker(130);
        const QColor shadow = dark.darker(135);
        QPalette classic(Qt::black, background, background.lighter(150), dark, mid, Qt::black, Qt::white);
        classic.setBrush(QPalette::Midlight, mid.lighter(110));
        classic.setBrush(QPalette::Button, background);
        classic.setBrush(QPalette::Shadow, shadow);
        classic.setBrush(QPalette::HighlightedText, Qt::white);
        const QColor disabledText(128, 128, 128);
        classic.setBrush(QPalette::Disabled, QPalette::Text, disabledText);
        classic.setBrush(QPalette::Disabled, QPalette::WindowText, disabledText);
        classic.setBrush(QPalette::Disabled, QPalette::ButtonText, disabledText);
        classic.setBrush(QPalette::Disabled, QPalette::Base, background);
        classic.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
        classic.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
        classic.setBrush(QPalette::Active, QPalette::Highlight, QColor(48, 140, 198));
        classic.setBrush(QPalette::Inactive, QPalette::Highlight, QColor(48, 140, 198));
        classic.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
        QColor placeholder(Qt::black);
        placeholder.setAlpha(128);
        classic.setBrush(QPalette::PlaceholderText, placeholder);
        return classic;
    }();
    return palette;
}

}  // namespace user
