// A helper of the clipboard test: the window program on a real X server,
// which loads the file, copies with Ctrl+Insert as a user would, writes
// READY and then serves the clipboard from its main loop until it is killed.
//
//   clipboard_owner FILE.DAT READY

#include "app/main_window.h"
#include "app/window_globals.h"
#include "platform/user/accelerator.h"
#include "platform/user/application.h"
#include "platform/user/message_queue.h"
#include "platform/user/qt_user_bridge.h"
#include "platform/user/window.h"

#include <QTest>

#include <fstream>
#include <span>
#include <string>

namespace {

int CopyAndServe(std::span<const std::string> arguments)
{
    if (arguments.size() != 2) return 2;
    if (!StartWindowProgram(HINSTANCE(1), HINSTANCE{}, arguments.first(1))) return 1;
    ShowWindow(mainWindow, SW_SHOWNORMAL);
    UpdateWindow(mainWindow);
    QTest::keyClick(WindowWidget(mainWindow), Qt::Key_Insert, Qt::ControlModifier);
    bool copied = false;
    MSG message;
    while (GetMessage(&message, HWND{}, 0, 0)) {
        const bool copying = message.message == WM_KEYDOWN && message.wParam == VK_INSERT;
        HandleProgramMessage(&message);
        if (copying && !copied) {
            copied = true;
            std::ofstream(arguments[1]) << "copied\n";
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return RunDesktopProgram(argc, argv, CopyAndServe); }
