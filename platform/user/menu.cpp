/*
 * Keeps menus as records in a handle table and mirrors them on the desktop as Qt menus and
 * actions. A menu can be built and changed with no widget at all; CreateMenuBarWidget gives its
 * record a container, and ShowItem then creates the actions, going down through the popups. State
 * changes are written to the record's flags first and copied to the action, never read back from
 * it. A chosen action finds its window by climbing the parent links to the record that has an
 * owner, and posts WM_COMMAND there.
 */
#include "platform/user/menu.h"

#include "platform/kernel/handle_table.h"
#include "platform/user/accessibility.h"
#include "platform/user/menu_bar_keys.h"
#include "platform/user/message_queue.h"
#include "platform/user/resource_types.h"
#include "platform/user/window.h"
#include "platform/user/window_records.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <memory>
#include <vector>

namespace {

struct MenuItem {
    uint16_t flags = 0;  // MF_SEPARATOR, MF_POPUP, MF_CHECKED, MF_GRAYED, MF_DISABLED
    uint16_t id = 0;
    std::string text;
    HMENU popup;
    // Becomes null by itself when Qt deletes the action along with its menu or menu bar, so a
    // record can outlive its widgets.
    QPointer<QAction> action;  // the item on the desktop, once the menu is shown there
};

struct MenuRecord {
    std::vector<MenuItem> items;
    HMENU parent;                      // the menu holding this one as a popup
    // Set on the menu bar's record only; popups leave it empty and reach the window through
    // parent.
    HWND owner;                        // the window whose menu bar this is
    std::unique_ptr<QMenu> popupWidget;  // a popup's desktop menu
    QPointer<QWidget> container;       // where its items' actions live (popup or menu bar)
};

// Lowest free first, as windows: a menu's handle travels in messages and
// tests, and stays small. Each record stays where it is while the table grows.
using MenuTable = HandleTable<MenuHandleKind, std::unique_ptr<MenuRecord>, SlotReuse::LowestFreeFirst>;

MenuTable& Menus()
{
    static MenuTable menus("menu");
    return menus;
}

MenuRecord* Find(HMENU menu)
{
    std::unique_ptr<MenuRecord>* record = Menus().find(menu);
    return record ? record->get() : nullptr;
}

// No handle when every menu handle is in use.
HMENU NewMenu() { return Menus().add(std::make_unique<MenuRecord>()); }

// The desktop shows "\b" as the gap before the right-aligned part.
QString DesktopText(const std::string& text)
{
    QString shown = QString::fromLocal8Bit(text.c_str());
    shown.replace(QChar(8), QChar('\t'));
    return shown;
}

HWND OwnerWindow(HMENU menu)
{
    // The limit ends the climb even if parent links form a ring. A command in a popup nested in a
    // bar's popup takes three rounds: the inner popup, the outer one, the bar.
    for (int depth = 0; depth < 16; ++depth) {
        const MenuRecord* record = Find(menu);
        if (!record) return HWND{};
        if (record->owner) return record->owner;
        menu = record->parent;
    }
    return HWND{};
}

void ApplyState(const MenuItem& item)
{
    if (!item.action) return;
    const bool checked = (item.flags & MF_CHECKED) != 0;
    // Only a checked item is made checkable, so that a click on an unchecked one cannot give it a
    // mark.
    item.action->setCheckable(checked);
    item.action->setChecked(checked);
    item.action->setEnabled((item.flags & (MF_GRAYED | MF_DISABLED)) == 0);
}

// The desktop flips a checkable action's mark when it is clicked; the mark
// is the program's to change, so the item's own state is shown again.
void ShowOwnState(HMENU menu, const QAction* action)
{
    MenuRecord* record = Find(menu);
    if (!record) return;
    for (const MenuItem& item : record->items)
        if (item.action == action) ApplyState(item);
}

void ShowItem(HMENU menu, MenuItem& item);

// Gives a popup its desktop menu and its items their actions.
QMenu* PopupWidget(HMENU popup, const std::string& title)
{
    MenuRecord* record = Find(popup);
    if (!record) return nullptr;
    // The widget is made once; a later call only renews the title and returns the same menu.
    if (!record->popupWidget) {
        record->popupWidget = std::make_unique<QMenu>();
        // Every separator of the menu shows, also one that ends a popup.
        record->popupWidget->setSeparatorsCollapsible(false);
        // The container must be set before the loop, since ShowItem does nothing for a menu
        // without one.
        record->container = record->popupWidget.get();
        for (MenuItem& item : record->items) ShowItem(popup, item);
    }
    record->popupWidget->setTitle(DesktopText(title));
    return record->popupWidget.get();
}

void ShowItem(HMENU menu, MenuItem& item)
{
    MenuRecord* record = Find(menu);
    // A menu not on the desktop yet has no container; its items get their actions later, when the
    // menu itself is shown.
    if (!record || !record->container) return;
    QWidget* container = record->container;
    if (item.flags & MF_POPUP) {
        QMenu* popup = PopupWidget(item.popup, item.text);
        if (!popup) return;
        // This action belongs to the popup's QMenu and goes with it, which is why HideItem deletes
        // only the actions of plain items.
        item.action = popup->menuAction();
    } else {
        item.action = new QAction(DesktopText(item.text), container);
        if (item.flags & MF_SEPARATOR) {
            item.action->setSeparator(true);
        } else {
            // The handler keeps copies of the menu handle and the command, not a reference to the
            // item, because items move in memory when the vector grows or an entry is erased.
            const uint16_t id = item.id;
            const QAction* action = item.action;
            QObject::connect(item.action, &QAction::triggered, [menu, id, action] {
                // Runs before the command is posted, so the mark is back to the program's state by
                // the time the window handles it and perhaps changes it.
                ShowOwnState(menu, action);
                if (HWND owner = OwnerWindow(menu)) PostMessage(owner, WM_COMMAND, id, 0);
            });
        }
    }
    // A screen reader hears the item's name and its accelerator apart.
    user::MarkMenuItemAction(*item.action);
    container->addAction(item.action);
    ApplyState(item);
}

void HideItem(MenuItem& item)
{
    if (item.flags & MF_POPUP) {
        DestroyMenu(item.popup);
        item.popup = HMENU{};
    } else {
        delete item.action.data();
    }
}

// The item by position, or by command anywhere below the menu.
MenuItem* Locate(HMENU menu, uint16_t item, uint16_t flags, HMENU* holder = nullptr, int depth = 0)
{
    MenuRecord* record = Find(menu);
    if (!record || depth > 16) return nullptr;
    // A position counts only in this menu, separators included. A command is searched depth first
    // and the first match wins; the id of a popup entry is not compared, and separators are passed
    // over. The pointer returned is good only until the holder's items change.
    if (flags & MF_BYPOSITION) {
        if (item >= record->items.size()) return nullptr;
        if (holder) *holder = menu;
        return &record->items[item];
    }
    for (MenuItem& entry : record->items) {
        if (entry.flags & MF_POPUP) {
            if (MenuItem* inner = Locate(entry.popup, item, flags, holder, depth + 1)) return inner;
        } else if (!(entry.flags & MF_SEPARATOR) && entry.id == item) {
            if (holder) *holder = menu;
            return &entry;
        }
    }
    return nullptr;
}

HMENU BuildMenu(std::span<const MenuItemTemplate> items, HMENU parent)
{
    const HMENU menu = NewMenu();
    if (!menu) return HMENU{};
    // Find cannot fail here, as the handle was just added. The parent is set before the popups are
    // built, each of which gets this menu as its own parent.
    Find(menu)->parent = parent;
    for (const MenuItemTemplate& entry : items) {
        MenuItem item;
        item.flags = entry.flags;
        item.id = entry.id;
        item.text = entry.text ? entry.text : "";
        if (entry.flags & MF_POPUP) {
            item.popup = BuildMenu(entry.popup, menu);
            if (!item.popup) {  // out of handles: no half-built menu
                // The failed popup has already freed itself and its item is not in the list yet,
                // so this frees just this menu and the popups added before.
                DestroyMenu(menu);
                return HMENU{};
            }
        }
        Find(menu)->items.push_back(std::move(item));
    }
    return menu;
}

}  // namespace

namespace user {

QMenuBar* CreateMenuBarWidget(HMENU menu, HWND owner)
{
    MenuRecord* record = Find(menu);
    if (!record) return nullptr;
    // The bar is created without a parent, so the caller has to place it in a window or delete it.
    auto* bar = new QMenuBar;
    WatchMenuBarKeys(*bar);
    record->owner = owner;
    record->container = bar;
    for (MenuItem& item : record->items) ShowItem(menu, item);
    return bar;
}

QAction* MenuItemAction(HMENU menu, int16_t position)
{
    MenuRecord* record = Find(menu);
    // The sign is tested before the cast, because -1 as size_t would be a huge position. Before
    // the menu is shown the result is null even for a valid position.
    if (!record || position < 0 || static_cast<size_t>(position) >= record->items.size()) return nullptr;
    return record->items[static_cast<size_t>(position)].action;
}

void DestroyAllMenus() { Menus().reset(); }

}  // namespace user

HMENU LoadMenu(HINSTANCE, const char* name)
{
    const MenuTemplate* found = FindMenuTemplate(name ? name : "");
    return found ? BuildMenu(found->items, HMENU{}) : HMENU{};
}

bool DestroyMenu(HMENU menu)
{
    MenuRecord* record = Find(menu);
    if (!record) return false;
    // Popups go first, while the record still lists their handles; once the menu is removed, the
    // record and its items are gone.
    for (MenuItem& item : record->items)
        if (item.flags & MF_POPUP) DestroyMenu(item.popup);
    Menus().remove(menu);
    return true;
}

HMENU GetMenu(HWND window)
{
    const user::WindowRecord* record = user::FindWindowRecord(window);
    return record ? record->menu : HMENU{};
}

HMENU GetSubMenu(HMENU menu, int16_t position)
{
    // Without this test -1 would be cast to position 65535.
    if (position < 0) return HMENU{};
    MenuItem* item = Locate(menu, static_cast<uint16_t>(position), MF_BYPOSITION);
    return item && (item->flags & MF_POPUP) ? item->popup : HMENU{};
}

bool AppendMenu(HMENU menu, uint16_t flags, uint16_t id, const char* text)
{
    MenuRecord* record = Find(menu);
    if (!record) return false;
    MenuItem item;
    item.flags = flags & (MF_SEPARATOR | MF_POPUP | MF_CHECKED | MF_GRAYED | MF_DISABLED);
    item.text = text && !(flags & MF_SEPARATOR) ? text : "";
    if (flags & MF_POPUP) {
        // For a popup the id argument carries the handle of an existing menu, and the append
        // fails, with nothing added, when there is no such menu.
        item.popup = HMENU(id);
        MenuRecord* popup = Find(item.popup);
        if (!popup) return false;
        // This link lets commands chosen in the popup find the owner window.
        popup->parent = menu;
    } else {
        item.id = id;
    }
    record->items.push_back(std::move(item));
    // Works on the stored item, not the local one that was moved from, so that the new action is
    // remembered in the record.
    ShowItem(menu, record->items.back());
    return true;
}

bool DeleteMenu(HMENU menu, uint16_t item, uint16_t flags)
{
    HMENU holder;
    // By command the item may sit in a nested popup, so the erase below has to use the menu that
    // really holds it.
    MenuItem* found = Locate(menu, item, flags, &holder);
    if (!found) return false;
    HideItem(*found);
    auto& items = Find(holder)->items;
    // The distance from the start of the array is the item's index; found is still valid because
    // HideItem does not change the holder's list.
    items.erase(items.begin() + (found - items.data()));
    return true;
}

int CheckMenuItem(HMENU menu, uint16_t item, uint16_t flags)
{
    MenuItem* found = Locate(menu, item, flags);
    if (!found) return -1;
    const int previous = found->flags & MF_CHECKED;
    // Only the check bit is replaced: a checked, grayed item stays grayed when it is unchecked.
    found->flags = static_cast<uint16_t>((found->flags & ~MF_CHECKED) | (flags & MF_CHECKED));
    ApplyState(*found);
    return previous;
}

int EnableMenuItem(HMENU menu, uint16_t item, uint16_t flags)
{
    MenuItem* found = Locate(menu, item, flags);
    if (!found) return -1;
    const int previous = found->flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so enabling clears grayed and disabled alike and leaves the
    // check mark alone.
    found->flags = static_cast<uint16_t>((found->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED)));
    ApplyState(*found);
    return previous;
}

void DrawMenuBar(HWND) {}

int GetMenuItemCount(HMENU menu)
{
    const MenuRecord* record = Find(menu);
    return record ? static_cast<int>(record->items.size()) : -1;
}

int GetMenuItemID(HMENU menu, int16_t position)
{
    if (position < 0) return -1;
    const MenuItem* item = Locate(menu, static_cast<uint16_t>(position), MF_BYPOSITION);
    if (!item || (item->flags & MF_POPUP)) return -1;
    // The 16-bit id widens to int, so command 65535 stays distinct from the -1 for no item.
    return item->id;
}

std::string GetMenuString(HMENU menu, uint16_t item, uint16_t flags)
{
    const MenuItem* found = Locate(menu, item, flags);
    return found ? found->text : std::string();
}

int GetMenuState(HMENU menu, uint16_t item, uint16_t flags)
{
    const MenuItem* found = Locate(menu, item, flags);
    // These are the record's flags, so the state can be read before the menu is ever shown.
    return found ? found->flags : -1;
}
