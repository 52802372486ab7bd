#include "platform/user/dialog_control_order.h"

#include <algorithm>

namespace user {
namespace {

// The controls' widgets are made in template order as children of the
// dialog's client area, and Qt keeps its children in that order.
qsizetype CreationIndex(const WindowRecord& control)
{
    const QWidget* widget = control.control;
    const QObject* parent = widget ? widget->parent() : nullptr;
    return parent ? parent->children().indexOf(widget) : -1;
}

}  // namespace

std::vector<WindowRecord*> DialogControls(HWND dialog)
{
    std::vector<WindowRecord*> controls;
    ForEachWindowRecord([&](WindowRecord& record) {
        if (record.parent == dialog && record.control) controls.push_back(&record);
    });
    std::ranges::sort(controls, {}, [](const WindowRecord* record) { return CreationIndex(*record); });
    return controls;
}

}  // namespace user
