// The message queue: order, filters, paints after everything else, quitting,
// and Qt input arriving as key messages.

#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/qt_user_bridge.h"
#include "platform/user/window.h"
#include "tests/user/window_test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace {

// Feeds the queue from posted messages, invalidated areas, a quit request and Qt events, and
// checks what comes out and in which order. Some tests take messages by hand with PeekMessage or
// GetMessage, which leaves the window procedure out; the others call PumpMessages, which
// dispatches them so that they appear in SeenMessages. SetUp drains the queue and then empties the
// log, so the first entry a test sees is of its own making.
class MessageQueueTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetWindowLayer();
        window_ = MakeRecordingWindow();
        PumpMessages();  // the first paint and size
        SeenMessages().clear();
    }
    void TearDown() override { ResetWindowLayer(); }

    // Comparing the whole list checks order and count in one step, and makes the indexed reads
    // after an ASSERT on it valid.
    std::vector<uint16_t> SeenNumbers() const
    {
        std::vector<uint16_t> numbers;
        for (const SeenMessage& seen : SeenMessages()) numbers.push_back(seen.message);
        return numbers;
    }

    HWND window_;
};

TEST_F(MessageQueueTest, PostedMessagesComeInOrderAndPaintsComeLast)
{
    // Invalidated before the posts on purpose: the paint must still come out behind both commands.
    InvalidateRect(window_, nullptr, false);
    PostMessage(window_, WM_COMMAND, 7, 0);
    PostMessage(window_, WM_COMMAND, 8, 0);
    PumpMessages();
    ASSERT_EQ(SeenNumbers(), (std::vector<uint16_t>{WM_COMMAND, WM_COMMAND, WM_PAINT}));
    EXPECT_EQ(SeenMessages()[0].wParam, 7);
    EXPECT_EQ(SeenMessages()[1].wParam, 8);
}

TEST_F(MessageQueueTest, PaintIsOfferedUntilBeginPaintValidates)
{
    InvalidateRect(window_, nullptr, false);
    MSG message;
    // A null window and the range 0 to 0 mean no filter. The message is not dispatched, so the
    // recording procedure cannot validate the window here.
    ASSERT_TRUE(PeekMessage(&message, HWND{}, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_PAINT);
    // Taking it out does not validate: it is there again.
    ASSERT_TRUE(PeekMessage(&message, HWND{}, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_PAINT);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window_, &paint);
    EXPECT_TRUE(dc);
    EXPECT_EQ(paint.rcPaint, (RECT{0, 0, 640, 480}));
    EndPaint(window_, &paint);
    EXPECT_FALSE(PeekMessage(&message, HWND{}, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, NoRemoveLeavesTheMessageAndFiltersSkipOthers)
{
    PostMessage(window_, WM_COMMAND, 1, 0);
    PostMessage(window_, WM_KEYDOWN, 'A', 0);
    MSG message;
    // The command is older, but the key range skips it. Asking twice shows that the first peek
    // left the key in place.
    ASSERT_TRUE(PeekMessage(&message, window_, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_KEYDOWN);
    ASSERT_TRUE(PeekMessage(&message, window_, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_KEYDOWN);
    EXPECT_FALSE(PeekMessage(&message, HWND(999), 0, 0, PM_NOREMOVE));
    // Without a filter the oldest message wins, so the command skipped above is still at the
    // front.
    ASSERT_TRUE(PeekMessage(&message, HWND{}, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_COMMAND);
}

TEST_F(MessageQueueTest, QuitComesAfterPostedMessagesAndEndsGetMessage)
{
    // The quit request is made first, yet the command posted after it is delivered first.
    // GetMessage then returns false but still fills in the message, with the exit code 3 in
    // wParam.
    PostQuitMessage(3);
    PostMessage(window_, WM_COMMAND, 1, 0);
    MSG message;
    ASSERT_TRUE(GetMessage(&message, HWND{}, 0, 0));
    EXPECT_EQ(message.message, WM_COMMAND);
    EXPECT_FALSE(GetMessage(&message, HWND{}, 0, 0));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3);
}

TEST_F(MessageQueueTest, KeyClickBecomesKeyDownCharAndKeyUp)
{
    // Press and release have both reached the window before the pump starts, so the character has
    // to get in ahead of a key-up that is already waiting. Its value is the letter's code less 64:
    // 'B' is 66, giving 2.
    QTest::keyClick(WindowWidget(window_), Qt::Key_B, Qt::ControlModifier);
    PumpMessages();
    // Ctrl goes down first and up last; the letter's character comes right
    // behind its key press.
    ASSERT_EQ(SeenNumbers(), (std::vector<uint16_t>{WM_KEYDOWN, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYUP}));
    EXPECT_EQ(SeenMessages()[0].wParam, VK_CONTROL);
    EXPECT_EQ(SeenMessages()[1].wParam, 'B');
    EXPECT_EQ(SeenMessages()[2].wParam, 2);  // Ctrl+B types character 2
    EXPECT_EQ(SeenMessages()[3].wParam, 'B');
    EXPECT_EQ(SeenMessages()[4].wParam, VK_CONTROL);
}

TEST_F(MessageQueueTest, PeekLetsQtDeliverPendingInputWithoutDispatchingIt)
{
    // A key still in Qt's event queue, as during a long drawing.
    QCoreApplication::postEvent(WindowWidget(window_), new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
    MSG dispatched;
    dispatched.hwnd = window_;
    dispatched.message = WM_NULL;
    DispatchMessage(&dispatched);  // the next peek asks Qt at once
    MSG message;
    ASSERT_TRUE(PeekMessage(&message, window_, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_KEYDOWN);
    EXPECT_EQ(message.wParam, 'X');
    // The key was peeked without being removed or dispatched, so the procedure has seen only the
    // WM_NULL sent by hand.
    EXPECT_EQ(SeenNumbers(), (std::vector<uint16_t>{WM_NULL}));
}

TEST_F(MessageQueueTest, ClosingTheWindowPostsCloseAndDefaultHandlingDestroysIt)
{
    // The Qt close must only turn into WM_CLOSE. The recording procedure passes that on to
    // DefWindowProc, and it is this step that destroys the window.
    WindowWidget(window_)->close();
    PumpMessages();
    EXPECT_EQ(SeenNumbers(), (std::vector<uint16_t>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(window_));
}

TEST_F(MessageQueueTest, ResizePostsOneSizeMessageAndInvalidatesTheWholeClientArea)
{
    QWidget* frame = WindowWidget(window_);
    // The height the frame has beyond its client area; adding it to each resize makes the client
    // exactly 200 and then 210 high.
    const int barHeight = frame->height() - WindowClientWidget(window_)->height();
    frame->resize(300, 200 + barHeight);
    // Both resizes happen before the pump, so they must merge into one WM_SIZE that carries the
    // later size, 320 by 210.
    frame->resize(320, 210 + barHeight);
    PumpMessages();
    ASSERT_EQ(SeenNumbers(), (std::vector<uint16_t>{WM_SIZE, WM_PAINT}));
    EXPECT_EQ(SeenMessages()[0].lParam, MAKELPARAM(320, 210));
    RECT client;
    GetClientRect(window_, &client);
    EXPECT_EQ(client, (RECT{0, 0, 320, 210}));
    EXPECT_EQ(WindowBackBuffer(window_).size(), QSize(320, 210));
}

}  // namespace
