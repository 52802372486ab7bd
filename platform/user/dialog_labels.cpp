#include "platform/user/dialog_labels.h"

#include "platform/user/accessibility.h"
#include "platform/user/dialog_control_order.h"
#include "platform/user/window_records.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <cstdlib>
#include <vector>

namespace user {
namespace {

// How far above a control, and how far to its side, a static text still
// reads as its label: a few dialog units, in pixels.
constexpr int kLabelGap = 8;

QLabel* StaticText(const WindowRecord* record) { return qobject_cast<QLabel*>(record->control); }

bool HasLabel(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QListWidget*>(widget);
}

// What the label says: its whole text (a shortened folder is still named in
// full), without the mnemonic's mark where it shows one.
QString LabelText(const QLabel& label)
{
    const QVariant whole = label.property(kWholeTextProperty);
    const QString text = whole.isValid() ? whole.toString() : label.text();
    return (label.buddy() ? WithoutMnemonicMarks(text) : text).simplified();
}

// The nearest static text whose bottom edge is just above the control's top
// and which starts about where the control starts.
QLabel* LabelAbove(const std::vector<WindowRecord*>& controls, const QWidget& control)
{
    QLabel* nearest = nullptr;
    int nearestGap = kLabelGap + 1;
    for (const WindowRecord* record : controls) {
        QLabel* label = StaticText(record);
        if (!label) continue;
        const QRect area = label->geometry();
        const int gap = control.geometry().top() - (area.bottom() + 1);
        if (gap < 0 || gap >= nearestGap || std::abs(area.left() - control.geometry().left()) > kLabelGap) continue;
        nearest = label;
        nearestGap = gap;
    }
    return nearest;
}

std::vector<QLabel*> LabelsOf(const std::vector<WindowRecord*>& controls, size_t index)
{
    std::vector<QLabel*> labels;
    for (size_t i = index; i > 0 && StaticText(controls[i - 1]); --i)
        labels.insert(labels.begin(), StaticText(controls[i - 1]));
    if (labels.empty())
        if (QLabel* above = LabelAbove(controls, *controls[index]->control)) labels.push_back(above);
    return labels;
}

}  // namespace

void NameControlsByLabels(HWND dialog)
{
    const std::vector<WindowRecord*> controls = DialogControls(dialog);
    for (size_t i = 0; i < controls.size(); ++i) {
        QWidget* control = controls[i]->control;
        if (!HasLabel(control)) continue;
        const std::vector<QLabel*> labels = LabelsOf(controls, i);
        if (labels.empty()) continue;
        // The first label, the fixed text of a run ("Files in", not the
        // folder after it), is the control's buddy: its mnemonic puts the
        // focus there, and the screen reader relates the two.
        labels.front()->setBuddy(control);
        QStringList texts;
        for (const QLabel* label : labels)
            if (const QString text = LabelText(*label); !text.isEmpty()) texts << text;
        const QString name = texts.join(QLatin1Char(' '));
        if (control->accessibleName() != name) control->setAccessibleName(name);
    }
}

}  // namespace user
