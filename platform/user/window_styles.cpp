#include "platform/user/window_styles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace user {
namespace {

constexpr char kDialogProperty[] = "vantrelDialog";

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

// Screen readers learn from the role whether a window is a frame or a dialog.
QAccessibleInterface* TopLevelAccessible(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow() || !widget->property(kDialogProperty).isValid()) return nullptr;
    return new QAccessibleWidget(widget, widget->property(kDialogProperty).toBool() ? QAccessible::Dialog
                                                                                    : QAccessible::Window);
}

void EnsureAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(TopLevelAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace

void ApplyWindowStyle(QWidget& frame, uint32_t style, FrameRole role, QWidget* owner)
{
    EnsureAccessibleRoles();
    frame.setProperty(kDialogProperty, role.dialog);
    frame.setWindowFlags(FlagsForStyle(style, role.dialog));
    frame.setPalette(ClassicPalette());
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

const QPalette& ClassicPalette()
{
    static const QPalette palette = [] {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
        return fusion ? fusion->standardPalette() : QPalette(QColor(0xEF, 0xEF, 0xEF));
    }();
    return palette;
}

}  // namespace user
