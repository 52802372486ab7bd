/*
 * Drives modal dialogs from inside a test. Run installs a hook that receives the opened dialog,
 * pumps its messages and hands it to the test's script. The script then works through the static
 * helpers, which find a control by its id, act on the Qt widget behind it and pump again, so that
 * the dialog procedure has reacted before the script looks at the result. Message boxes are
 * answered by a second hook and gathered in boxes_. Both hooks outlive a single call, so they have
 * to be cleared when their captures go.
 */
#include "tests/options/dialog_test_support.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/qt_bridge.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/qt_user_bridge.h"
#include "platform/user/window.h"
#include "platform/user/window_records.h"
#include "tests/support/layer_state.h"
#include "tests/user/window_test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

template <class Widget>
Widget* ControlWidget(HWND dialog, uint16_t controlId)
{
    // The cast gives null for a missing widget as well as for one of another type. The expectation
    // records the failure but does not stop the test, so callers must check for null.
    auto* widget = qobject_cast<Widget*>(WindowWidget(GetDlgItem(dialog, controlId)));
    EXPECT_NE(widget, nullptr) << "control " << controlId;
    return widget;
}

QPoint RowCentre(QListWidget& list, int row)
{
    // Scrolling comes first: visualItemRect answers in viewport coordinates, and a row out of view
    // would lie where a click cannot hit it.
    list.scrollToItem(list.item(row));
    return list.visualItemRect(list.item(row)).center();
}

}  // namespace

void DialogTest::SetUp()
{
    ResetWindowLayer();
    ResetPrintingState();
    owner_ = MakeRecordingWindow();
    // Captures this, so TearDown must remove it before the fixture is destroyed. IDOK is the
    // answer whatever buttons type asks for. A null caption is kept apart from an empty one by
    // hasCaption.
    SetMessageBoxHook([this](HWND, const char* text, const char* caption, uint16_t type) -> int16_t {
        boxes_.push_back({text ? text : "", caption != nullptr, caption ? caption : "", type});
        return IDOK;
    });
}

void DialogTest::TearDown()
{
    SetMessageBoxHook({});
    SetModalDialogHook({});
    ResetWindowLayer();
    ResetPrintingState();
}

int16_t DialogTest::Run(const char* templateName, DLGPROC procedure, const std::function<void(HWND)>& script)
{
    // Capturing locals by reference works because the hook is removed before Run returns.
    SetModalDialogHook([&](HWND dialog) {
        Pump();  // the first paint
        script(dialog);
        if (Open(dialog)) {
            ADD_FAILURE() << "the script left " << templateName << " open";
            EndDialog(dialog, -2);
        }
    });
    const int16_t result = DialogBox(HINSTANCE{}, templateName, owner_, procedure);
    SetModalDialogHook({});
    return result;
}

void DialogTest::Pump() { PumpMessages(); }

void DialogTest::Click(HWND dialog, uint16_t buttonId)
{
    if (auto* button = ControlWidget<QAbstractButton>(dialog, buttonId)) button->click();
    Pump();
}

void DialogTest::Type(HWND dialog, uint16_t editId, const std::string& text)
{
    auto* edit = ControlWidget<QLineEdit>(dialog, editId);
    if (!edit) return;
    // The old text is deleted as an edit, not with setText, so the control signals the change as
    // it does for a user. An empty text just clears the field.
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, QString::fromStdString(text));
    Pump();
}

std::string DialogTest::Text(HWND dialog, uint16_t controlId)
{
    QWidget* widget = WindowWidget(GetDlgItem(dialog, controlId));
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text().toStdString();
    // A label shown shortened (the open dialog's long folder) still holds its
    // whole text, as GetDlgItemText gives it: that is what the tests compare.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QVariant whole = label->property(user::kWholeTextProperty);
        return (whole.isValid() ? whole.toString() : label->text()).toStdString();
    }
    // Also reached when the control is missing. The empty result looks like an empty control; only
    // the recorded failure tells them apart.
    ADD_FAILURE() << "no text control " << controlId;
    return {};
}

void DialogTest::ClickRow(HWND dialog, uint16_t listId, int row, bool pump)
{
    auto* list = ControlWidget<QListWidget>(dialog, listId);
    if (!list) return;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(*list, row));
    // Both filter bounds are WM_COMMAND, so other messages, paints among them, stay queued.
    if (!pump) {
        // The click's notification is posted; handle it, but no paint.
        MSG message;
        while (PeekMessage(&message, HWND{}, WM_COMMAND, WM_COMMAND, PM_REMOVE)) DispatchMessage(&message);
        return;
    }
    Pump();
}

void DialogTest::DoubleClickRow(HWND dialog, uint16_t listId, int row)
{
    auto* list = ControlWidget<QListWidget>(dialog, listId);
    if (!list) return;
    // One point serves both clicks, and nothing is pumped between them.
    const QPoint centre = RowCentre(*list, row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    Pump();
}

std::vector<std::string> DialogTest::Rows(HWND dialog, uint16_t listId)
{
    std::vector<std::string> rows;
    if (auto* list = ControlWidget<QListWidget>(dialog, listId))
        for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
    return rows;
}

int DialogTest::SelectedRow(HWND dialog, uint16_t listId)
{
    auto* list = ControlWidget<QListWidget>(dialog, listId);
    // -2 means no such list, -1 a list with no row selected.
    if (!list) return -2;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

bool DialogTest::Checked(HWND dialog, uint16_t buttonId)
{
    auto* button = ControlWidget<QAbstractButton>(dialog, buttonId);
    return button && button->isChecked();
}

void DialogTest::CloseBox(HWND dialog)
{
    // Goes through Qt's close event, which the dialog may refuse; Open tells whether it did.
    WindowWidget(dialog)->close();
    Pump();
}

bool DialogTest::Open(HWND dialog)
{
    const QWidget* frame = WindowWidget(dialog);
    // A dialog whose widget is gone counts as ended, just like a hidden one.
    return frame && frame->isVisible();
}

QImage DialogTest::Drawn(HWND dialog) { return WindowBackBuffer(dialog); }

QImage DrawnLikeDialog(QSize size, const std::function<void(HDC)>& draw)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));  // a client area nothing has drawn on
    const HDC dc = CreateImageDC(&image);
    draw(dc);
    DeleteDC(dc);
    return image;
}
