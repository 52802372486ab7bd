/*
 * Drives the window program inside one test process, with the test taking the place of the main
 * loop. Input helpers post a message, trigger a menu action or send a key, then drain the queue
 * before they return, so a test can check the outcome on the next line. The query helpers read
 * menus and the back buffer through the global mainWindow, so they need Start to have run. Because
 * that state is global, it is reset both before and after each test.
 */
#include "tests/app/window_program_fixture.h"
#include "tests/support/layer_state.h"

#include "app/main_window.h"
#include "platform/gdi/gdi.h"
#include "platform/user/accelerator.h"
#include "platform/user/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/qt_user_bridge.h"
#include "platform/user/window.h"

#include <QAction>
#include <QTest>
#include <QWidget>

#include <sstream>

namespace {

// The bitmap is deleted before its handle is cleared, since the handle would be lost otherwise;
// the other globals are only set to null.
void ResetWindowGlobals()
{
    if (titleBitmap) DeleteObject(titleBitmap);
    appInstance = HINSTANCE{};
    mainWindow = HWND{};
    accelTable = HACCEL{};
    titleBitmap = HBITMAP{};
    aboutWindow = HWND{};
}

}  // namespace

void WindowProgramTest::SetUp()
{
    ResetWindowLayer();
    ResetPrintingState();
    ResetWindowGlobals();
    // The box is answered with IDOK at once, so the program runs on without a user. A null caption
    // is recorded as an empty string.
    SetMessageBoxHook([this](HWND, const char* text, const char* caption, uint16_t type) -> int16_t {
        const QWidget* window = WindowWidget(mainWindow);
        boxes_.push_back({text, caption ? caption : "", type, window && window->isVisible()});
        return IDOK;
    });
}

void WindowProgramTest::TearDown()
{
    // The hook captures this fixture, so it goes first, before the fixture can be destroyed.
    SetMessageBoxHook({});
    ResetWindowLayer();
    ResetWindowGlobals();
    ResetPrintingState();
}

void WindowProgramTest::Start(const std::vector<std::string>& fileNames)
{
    // A failed assertion leaves only Start, not the test that called it.
    ASSERT_TRUE(StartWindowProgram(HINSTANCE(1), HINSTANCE{}, fileNames));
    ShowWindow(mainWindow, SW_SHOWNORMAL);
    UpdateWindow(mainWindow);
    RunPendingMessages();
}

bool WindowProgramTest::RunPendingMessages()
{
    bool quit = false;
    MSG message;
    // The guard ends the loop after 10000 messages, so a program that keeps posting to itself
    // cannot hang the test. WM_QUIT is noted but not dispatched, and messages behind it are still
    // handled.
    for (int guard = 0; guard < 10000 && PeekMessage(&message, HWND{}, 0, 0, PM_REMOVE); ++guard) {
        if (message.message == WM_QUIT) {
            quit = true;
            continue;
        }
        HandleProgramMessage(&message);
    }
    return quit;
}

void WindowProgramTest::Command(uint16_t commandId)
{
    PostMessage(mainWindow, WM_COMMAND, commandId, 0);
    RunPendingMessages();
}

void WindowProgramTest::ClickMenuItem(int16_t popup, int16_t item)
{
    QAction* action = MenuItemAction(Popup(popup), item);
    ASSERT_NE(action, nullptr);
    action->trigger();
    RunPendingMessages();
}

void WindowProgramTest::PressKey(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(WindowWidget(mainWindow), static_cast<Qt::Key>(key), modifiers);
    RunPendingMessages();
}

void WindowProgramTest::ResizeClient(int width, int height)
{
    QWidget* frame = WindowWidget(mainWindow);
    // With a frame 420 high and a client area 400 high, the bar takes 20, so asking for 300
    // resizes the frame to 320.
    const int barHeight = frame->height() - WindowClientWidget(mainWindow)->height();
    frame->resize(width, height + barHeight);
    RunPendingMessages();
}

HMENU WindowProgramTest::Popup(int16_t position) const { return GetSubMenu(GetMenu(mainWindow), position); }

std::vector<std::string> WindowProgramTest::ItemTexts(int16_t popup) const
{
    std::vector<std::string> texts;
    const HMENU menu = Popup(popup);
    for (int16_t i = 0; i < GetMenuItemCount(menu); ++i) {
        const bool separator = GetMenuState(menu, static_cast<uint16_t>(i), MF_BYPOSITION) & MF_SEPARATOR;
        texts.push_back(separator ? "-" : GetMenuString(menu, static_cast<uint16_t>(i), MF_BYPOSITION));
    }
    return texts;
}

std::vector<int> WindowProgramTest::CheckedCommands(int16_t popup) const
{
    std::vector<int> checked;
    const HMENU menu = Popup(popup);
    for (int16_t i = 0; i < GetMenuItemCount(menu); ++i)
        if (GetMenuState(menu, static_cast<uint16_t>(i), MF_BYPOSITION) & MF_CHECKED)
            checked.push_back(GetMenuItemID(menu, i));
    return checked;
}

bool WindowProgramTest::Grayed(uint16_t commandId) const
{
    // Looks the item up by command from the menu bar, so the caller needs no popup position.
    return GetMenuState(GetMenu(mainWindow), commandId, MF_BYCOMMAND) & MF_GRAYED;
}

QImage WindowProgramTest::Shown() const { return WindowBackBuffer(mainWindow); }

std::string WindowProgramTest::WriteDataFile(const std::string& name, int columnCount, int rows)
{
    std::ostringstream text;
    for (int r = 0; r < rows; ++r) {
        // Three columns and two rows give the lines "0 1 2" and "1 2 3".
        for (int c = 0; c < columnCount; ++c) text << (c ? " " : "") << (r + c);
        text << "\n";
    }
    return files_.Write(name, text.str());
}
