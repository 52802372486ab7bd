// The main window's value readout in the process: a pointer that rests over
// a bar shows a tooltip window whose title and accessible name are its text,
// without touching the chart's pixels; a move or a key hides it; none comes
// while a drawing or a print job holds the window, or without a document.

#include "app/main_window.h"
#include "document/document.h"
#include "platform/user/message_queue.h"
#include "platform/user/qt_user_bridge.h"
#include "platform/user/tool_tip.h"
#include "platform/user/window.h"
#include "tests/app/window_program_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <string>

namespace {

// Slot 4 of this document (row 2, column 2) is under 255,430 of a 640 x 480
// client area.
constexpr char kDocument[] = "2 4 6\n8 1 3\n5 7 2\n4.25 9 1\n";
constexpr char kSlotFourText[] = "Column 2, row 2: 1";
constexpr LPARAM kSlotFour = MAKELPARAM(255, 430);

QWidget* ShownToolTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowType() == Qt::ToolTip && widget->isVisible()) return widget;
    return nullptr;
}

class ReadoutTip : public WindowProgramTest {
protected:
    void StartWithDocument()
    {
        Start({files_.Write("readout.dat", kDocument)});
        ASSERT_EQ(WindowClientWidget(mainWindow)->size(), QSize(640, 480));
    }

    std::string TipAfter(uint16_t message, LPARAM lParam)
    {
        PostMessage(mainWindow, message, 0, lParam);
        RunPendingMessages();
        return ToolTipText();
    }
};

TEST_F(ReadoutTip, ARestingPointerShowsTheReadoutInAnAccessibleWindow)
{
    StartWithDocument();
    const QImage before = Shown();
    QTest::mouseMove(WindowClientWidget(mainWindow), QPoint(255, 430));
    for (int wait = 0; wait < 250 && std::string(ToolTipText()).empty(); ++wait) {
        QTest::qWait(20);
        RunPendingMessages();
    }
    EXPECT_STREQ(ToolTipText(), kSlotFourText);
    QWidget* tip = ShownToolTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->windowTitle().toStdString(), kSlotFourText);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(tip);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), kSlotFourText);
    EXPECT_FALSE(tip->geometry().contains(WindowClientWidget(mainWindow)->mapToGlobal(QPoint(255, 430))))
        << "the tip is clear of the pointer";
    EXPECT_EQ(Shown(), before) << "the chart is not drawn into";

    QTest::mouseMove(WindowClientWidget(mainWindow), QPoint(300, 430));
    RunPendingMessages();
    EXPECT_STREQ(ToolTipText(), "");
    EXPECT_FALSE(ShownToolTip());
}

TEST_F(ReadoutTip, ShownOnlyWhileNothingElseHoldsTheWindow)
{
    StartWithDocument();
    painting = 1;
    EXPECT_EQ(TipAfter(WM_MOUSEHOVER, kSlotFour), "") << "while painting";
    painting = 0;
    printing = 1;
    EXPECT_EQ(TipAfter(WM_MOUSEHOVER, kSlotFour), "") << "while printing";
    printing = 0;
    InvalidateRect(mainWindow, nullptr, false);
    SendMessage(mainWindow, WM_MOUSEHOVER, 0, kSlotFour);
    EXPECT_STREQ(ToolTipText(), "") << "with a drawing due";
    RunPendingMessages();

    EXPECT_EQ(TipAfter(WM_MOUSEHOVER, kSlotFour), kSlotFourText);
    EXPECT_EQ(TipAfter(WM_KEYDOWN, 0), "") << "a key hides it";
    EXPECT_EQ(TipAfter(WM_MOUSEHOVER, kSlotFour), kSlotFourText);
    EXPECT_EQ(TipAfter(WM_MOUSELEAVE, 0), "") << "so does leaving";
    EXPECT_EQ(TipAfter(WM_MOUSEHOVER, MAKELPARAM(20, 20)), "") << "outside the plot";
}

TEST_F(ReadoutTip, NoDocumentNoTip)
{
    Start();
    EXPECT_EQ(TipAfter(WM_MOUSEHOVER, kSlotFour), "");
}

}  // namespace
