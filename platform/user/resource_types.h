#pragma once
// The shapes of the program's resources as plain C++ tables: menus,
// accelerator tables and dialog templates, looked up by name. The tables
// themselves live in resources/; the window layer builds menus, accelerator
// tables and dialogs from them.

#include <cstdint>
#include <span>
#include <string_view>

// One menu item; a popup item lists its own items in `popup`.
struct MenuItemTemplate {
    uint16_t flags = 0;  // MF_STRING, MF_SEPARATOR, MF_POPUP, MF_CHECKED, MF_GRAYED
    uint16_t id = 0;     // the command; 0 for separators and popups
    const char* text = "";
    std::span<const MenuItemTemplate> popup = {};
};

struct MenuTemplate {
    const char* name;
    std::span<const MenuItemTemplate> items;  // the menu bar's popups
};

// One accelerator: a character code, or a virtual key (FVIRTKEY) with the
// modifier keys that must be down (FCONTROL, FSHIFT, FALT).
struct AcceleratorEntry {
    uint8_t flags = 0;
    uint16_t key = 0;
    uint16_t command = 0;
};

struct AcceleratorTemplate {
    const char* name;
    std::span<const AcceleratorEntry> entries;
};

enum class ControlKind : uint8_t {
    Static,         // a text label
    PushButton,
    DefPushButton,  // the button Enter presses
    Edit,
    CheckBox,       // automatic check box
    RadioButton,    // automatic radio button
    GroupBox,
    ListBox,
};

// Positions and sizes are in dialog units; the host makes one unit two pixels.
struct ControlTemplate {
    ControlKind kind;
    uint16_t id;
    const char* text;
    int16_t x, y, width, height;
    uint32_t style = 0;
};

struct DialogTemplate {
    const char* name;
    const char* caption;
    int16_t x, y, width, height;
    uint32_t style;
    std::span<const ControlTemplate> controls;
};

struct ResourceScript {
    std::span<const MenuTemplate> menus;
    std::span<const AcceleratorTemplate> accelerators;
    std::span<const DialogTemplate> dialogs;
};

// The program's resources; defined in resources/.
const ResourceScript& ProgramResources();

// Lookups by name, without regard to case; nullptr when there is none.
const MenuTemplate* FindMenuTemplate(std::string_view name);
const AcceleratorTemplate* FindAcceleratorTemplate(std::string_view name);
const DialogTemplate* FindDialogTemplate(std::string_view name);
