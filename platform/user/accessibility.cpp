/*
 * Gives Qt the accessible interfaces for marked frames, menu items and chart areas, and for radio
 * buttons. Each marking function makes sure the factory WindowLayerAccessible is installed, then
 * sets a dynamic property on the object. When Qt asks for an object's interface, the factory goes
 * by the object's type and that property, and returns null for whatever it leaves to Qt. The
 * interfaces hold no copies of names, shortcuts, geometry or check marks but read them from the
 * action or widget at every query.
 */
#include "platform/user/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>

namespace user {
namespace {

// Property names shared by the marking functions and the factory. On an unmarked object the
// property reads as an invalid QVariant, whose toBool() is false, so the factory does not claim
// it.
constexpr char kFrameRoleProperty[] = "vantrelDialog";  // true: a dialog, false: a window
constexpr char kMenuItemProperty[] = "vantrelMenuItem";
constexpr char kChartProperty[] = "vantrelChart";

// The item's text split into what it is called and the shortcut it shows.
struct MenuText {
    QString name;
    QString shortcut;
};

// A tab decides first, and the blanks are looked at only without one. The pattern needs at least
// two blanks, then "^" and one character at the very end: "Others...  ^C" gives "Others..." and
// "^C", while "x ^2" stays whole as the name.
MenuText SplitMenuText(const QString& text)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) return {text.left(tab), text.mid(tab + 1)};
    // Items the program adds itself set a Ctrl shortcut off with blanks.
    static const QRegularExpression blankSeparated(QStringLiteral("^(.*\\S)\\s{2,}(\\^\\S)$"));
    if (const QRegularExpressionMatch match = blankSeparated.match(text); match.hasMatch())
        return {match.captured(1), match.captured(2)};
    return {text, {}};
}

// The menu bar or popup an action is shown in.
QWidget* MenuHolding(const QAction& action)
{
    // An action may be associated with objects other than menus, so the first menu or menu bar
    // that lists it is taken.
    for (QObject* object : action.associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(object);
        // A failed widget cast leaves null, which both menu casts pass on, so widget->actions() is
        // reached only for a real menu or bar.
        if ((qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget)) && widget->actions().contains(&action))
            return widget;
    }
    return nullptr;
}

QRect ActionGeometry(QWidget* holder, QAction* action)
{
    QRect area;
    if (auto* bar = qobject_cast<QMenuBar*>(holder)) area = bar->actionGeometry(action);
    else if (auto* menu = qobject_cast<QMenu*>(holder)) area = menu->actionGeometry(action);
    else return {};
    // Qt gives the rectangle in the holder's own coordinates, but accessible rectangles are in
    // screen coordinates: an item at (0, 20) in a popup at (100, 50) is reported at (100, 70). A
    // null holder has already returned above.
    return area.translated(holder->mapToGlobal(QPoint(0, 0)));
}

QAction* ActiveAction(QWidget* holder)
{
    if (auto* bar = qobject_cast<QMenuBar*>(holder)) return bar->activeAction();
    if (auto* menu = qobject_cast<QMenu*>(holder)) return menu->activeAction();
    return nullptr;
}

// A menu item as a screen reader meets it: named by its text alone, with
// the accelerator the text shows as its key binding (else its mnemonic),
// and a title's popup as its one child.
class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuItemAccessible(QAction* action) : action_(action) {}

    // Turns false once the action is deleted or no menu holds it any longer.
    bool isValid() const override { return action_ && holder(); }
    QObject* object() const override { return action_; }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(holder()); }
    int childCount() const override { return action_ && action_->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && childCount() == 1 && child->object() == action_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* popup = child(0);
        return popup && popup->rect().contains(x, y) ? popup : nullptr;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!action_) return {};
        if (kind == QAccessible::Name) return MenuItemName(action_->text());
        if (kind == QAccessible::Accelerator) return KeyBinding();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return action_ ? ActionGeometry(holder(), action_) : QRect(); }
    QAccessible::Role role() const override
    {
        return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        QWidget* menu = holder();
        if (!action_ || !menu) {
            // Returns here because the lines below dereference both the action and its menu.
            state.invalid = true;
            return state;
        }
        // Items of a closed popup count as invisible even when the action itself is visible.
        state.invisible = !menu->isVisible() || !action_->isVisible();
        state.focused = ActiveAction(menu) == action_;
        state.hotTracked = menu->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
        state.disabled = action_->isSeparator() || !action_->isEnabled();
        state.checkable = action_->isCheckable();
        state.checked = action_->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        // An item offers exactly one action: showing the menu for a title with a popup, pressing
        // for any other. A separator offers none.
        if (!action_ || action_->isSeparator()) return {};
        return {action_->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override
    {
        if (!action_ || !action_->isEnabled()) return;
        if (name == pressAction()) {
            action_->trigger();
        } else if (name == showMenuAction() && action_->menu()) {
            // Showing the menu works as a toggle: an open popup is hidden, otherwise the title is
            // made the active one in its bar or menu.
            if (action_->menu()->isVisible()) action_->menu()->hide();
            else if (auto* bar = qobject_cast<QMenuBar*>(holder())) bar->setActiveAction(action_);
            else if (auto* menu = qobject_cast<QMenu*>(holder())) menu->setActiveAction(action_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override
    {
        const QString binding = KeyBinding();
        return binding.isEmpty() ? QStringList() : QStringList{binding};
    }

private:
    QWidget* holder() const { return action_ ? MenuHolding(*action_) : nullptr; }
    // The shortcut in the text wins over the mnemonic: "&Open\t^O" gives "Ctrl+O", while plain
    // "&Open" gives "Alt+O".
    QString KeyBinding() const
    {
        const QString accelerator = MenuItemAccelerator(action_->text());
        return accelerator.isEmpty() ? QKeySequence::mnemonic(action_->text()).toString() : accelerator;
    }

    // Becomes null by itself when the action is deleted, which the interface may outlive; hence
    // the tests of action_ before use.
    QPointer<QAction> action_;
};

// A frame or a dialog, and whether its owner takes input while it is open.
class FrameAccessible final : public QAccessibleWidget {
public:
    // The role is fixed here, so changing the frame's property later does not alter an interface
    // already made.
    FrameAccessible(QWidget* frame, QAccessible::Role role) : QAccessibleWidget(frame, role) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Window modality counts as well as application modality.
        state.modal = widget()->windowModality() != Qt::NonModal;
        return state;
    }
};

// A radio button of the window layer's groups, which Qt does not keep
// exclusive, is still a radio button, not the check box Qt would call it.
class RadioButtonAccessible final : public QAccessibleWidget {
public:
    explicit RadioButtonAccessible(QRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text kind) const override
    {
        // A name set explicitly on the widget takes precedence and comes from the base class.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return WithoutMnemonicMarks(Button()->text()).simplified();
        if (kind == QAccessible::Accelerator) return QKeySequence::mnemonic(Button()->text()).toString();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button()->isChecked();
        return state;
    }
    QStringList actionNames() const override
    {
        return widget()->isEnabled() ? QStringList{toggleAction()} : QStringList();
    }
    // A click, as the user's: the dialog hears BN_CLICKED and the group
    // follows.
    void doAction(const QString& name) override
    {
        if (name == toggleAction() && widget()->isEnabled()) Button()->click();
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        const QString mnemonic = text(QAccessible::Accelerator);
        return name == toggleAction() && !mnemonic.isEmpty() ? QStringList{mnemonic} : QStringList();
    }

private:
    // The cast holds because the constructor accepts nothing but a QRadioButton.
    QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

// The class name Qt passes is ignored. Qt owns the interface returned.
QAccessibleInterface* WindowLayerAccessible(const QString&, QObject* object)
{
    if (auto* action = qobject_cast<QAction*>(object)) {
        return action->property(kMenuItemProperty).toBool() ? new MenuItemAccessible(action) : nullptr;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (widget->isWindow()) {
        const QVariant dialog = widget->property(kFrameRoleProperty);
        // Tests for presence, not truth, since a stored false means an ordinary window.
        if (!dialog.isValid()) return nullptr;
        return new FrameAccessible(widget, dialog.toBool() ? QAccessible::Dialog : QAccessible::Window);
    }
    // Asked for as the button is made, before its group is known.
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) return new RadioButtonAccessible(radio);
    // Top-level widgets have returned above, so the chart mark counts only on a child widget.
    if (widget->property(kChartProperty).toBool()) return new QAccessibleWidget(widget, QAccessible::Chart);
    return nullptr;
}

}  // namespace

void EnsureAccessibleInterfaces()
{
    // The static's initializer runs on the first call only, so every marking function can call
    // this freely.
    static const bool installed = [] {
        QAccessible::installFactory(WindowLayerAccessible);
        return true;
    }();
    (void)installed;
}

// Call this before Qt is first asked for the frame's interface: Qt caches the one it gets, and a
// mark set afterwards would not replace it.
void SetAccessibleFrameRole(QWidget& frame, bool dialog)
{
    EnsureAccessibleInterfaces();
    frame.setProperty(kFrameRoleProperty, dialog);
}

void MarkMenuItemAction(QAction& action)
{
    EnsureAccessibleInterfaces();
    action.setProperty(kMenuItemProperty, true);
}

void MarkChartArea(QWidget& area)
{
    EnsureAccessibleInterfaces();
    area.setProperty(kChartProperty, true);
}

QString WithoutMnemonicMarks(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            plain += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
            plain += QLatin1Char('&');
            // Skips the second "&" of a pair so that it is not taken for a mark: "&&&x" becomes
            // "&x". A single "&" at the end is dropped.
            ++i;
        }
    }
    return plain;
}

// simplified() also folds runs of blanks inside the name into one.
QString MenuItemName(const QString& text) { return WithoutMnemonicMarks(SplitMenuText(text).name).simplified(); }

QString MenuItemAccelerator(const QString& text)
{
    QString shortcut = SplitMenuText(text).shortcut.trimmed();
    if (shortcut.isEmpty()) return {};
    // A lone "^" names no key and is left as it is.
    if (shortcut.startsWith(QLatin1Char('^')) && shortcut.size() > 1) shortcut = QStringLiteral("Ctrl+") + shortcut.mid(1);
    const QKeySequence keys = QKeySequence::fromString(shortcut, QKeySequence::PortableText);
    // Text that is no key sequence Qt knows is returned as written, not lost. The emptiness test
    // must come first, as keys[0] needs an entry.
    if (keys.isEmpty() || keys[0].key() == Qt::Key_unknown) return shortcut;
    return keys.toString(QKeySequence::PortableText);
}

}  // namespace user
