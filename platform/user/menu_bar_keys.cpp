#include "platform/user/menu_bar_keys.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QShortcutEvent>

#include <vector>

namespace user {
namespace {

// The letter after the title's "&" (upper case); none for a title without.
QChar Mnemonic(const QString& text)
{
    for (qsizetype at = text.indexOf(u'&'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'&', at + 2)) {
        if (text.at(at + 1) != u'&') return text.at(at + 1).toUpper();
    }
    return {};
}

bool Reachable(const QAction* title) { return title->isVisible() && title->isEnabled(); }

class MenuBarKeys final : public QObject {
public:
    explicit MenuBarKeys(QMenuBar& bar) : QObject(&bar), bar_(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ParentChange:
            if (watched == &bar_) WatchWindow();
            return false;
        case QEvent::Shortcut: return watched == &bar_ && OpenFirstTitleOf(static_cast<QShortcutEvent&>(*event));
        case QEvent::KeyPress: return KeyPressed(static_cast<QKeyEvent&>(*event));
        default: return false;
        }
    }

private:
    // F10 reaches the window while the bar is idle and the bar once active.
    void WatchWindow()
    {
        if (window_) window_->removeEventFilter(this);
        window_ = bar_.window() != &bar_ ? bar_.window() : nullptr;
        if (window_) window_->installEventFilter(this);
    }

    // Two titles may share a letter ("&Scope" and "Color &Scheme"); the
    // desktop would take turns between them. Alt+S opens the first.
    bool OpenFirstTitleOf(const QShortcutEvent& shortcut)
    {
        for (QAction* title : bar_.actions()) {
            if (!Reachable(title) || QKeySequence::mnemonic(title->text()) != shortcut.key()) continue;
            bar_.setActiveAction(title);
            return true;
        }
        return false;
    }

    bool KeyPressed(const QKeyEvent& key)
    {
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        if (key.key() == Qt::Key_F10 && modifiers == Qt::NoModifier) {
            ToggleActive();
            return true;
        }
        if (!Active() || (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)) return false;
        const QString typed = key.text();
        return typed.size() == 1 && typed.at(0).isLetterOrNumber() && ChooseByLetter(typed.at(0).toUpper());
    }

    // The bar is active: it has the keyboard, a title is highlighted, no
    // popup is open.
    bool Active() const
    {
        return bar_.hasFocus() && bar_.activeAction() && !QApplication::activePopupWidget();
    }

    // The bar enters and leaves the active state on a lone Alt (it watches
    // its window for Alt's press and release); F10 is told to it as that,
    // in the events the desktop gives a real Alt.
    void ToggleActive()
    {
        if (!window_) return;
        QKeyEvent overriding(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(window_, &overriding);
        QKeyEvent pressed(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(window_, &pressed);
        QKeyEvent released(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(window_, &released);
    }

    bool ChooseByLetter(QChar letter)
    {
        const QList<QAction*> titles = bar_.actions();
        std::vector<qsizetype> matching;
        for (qsizetype i = 0; i < titles.size(); ++i)
            if (Reachable(titles[i]) && Mnemonic(titles[i]->text()) == letter) matching.push_back(i);
        if (matching.empty()) return false;
        // The next title with the letter after the highlighted one, round.
        const qsizetype current = titles.indexOf(bar_.activeAction());
        qsizetype target = matching.front();
        for (qsizetype index : matching)
            if (index > current) {
                target = index;
                break;
            }
        MoveHighlightTo(titles[target]);
        if (matching.size() == 1) Press(Qt::Key_Down);
        return true;
    }

    // Moved as Left and Right move it, so the bar's own state stays whole.
    void MoveHighlightTo(const QAction* title)
    {
        const QList<QAction*> titles = bar_.actions();
        const qsizetype target = titles.indexOf(title);
        for (qsizetype step = 0; step < titles.size() && bar_.activeAction() != title; ++step)
            Press(titles.indexOf(bar_.activeAction()) < target ? Qt::Key_Right : Qt::Key_Left);
    }

    void Press(Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&bar_, &press);
    }

    QMenuBar& bar_;
    QWidget* window_ = nullptr;
};

}  // namespace

void WatchMenuBarKeys(QMenuBar& bar) { bar.installEventFilter(new MenuBarKeys(bar)); }

}  // namespace user
