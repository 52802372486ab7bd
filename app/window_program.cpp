/*
 * Hands RunDesktopProgram a callback that passes the file names on to WinMain.
 */
#include "app/window_program.h"

#include "app/main_window.h"
#include "platform/user/application.h"

int RunWindowProgram(int argc, char** argv)
{
    return RunDesktopProgram(argc, argv, [](std::span<const std::string> fileNames) {
        return WinMain(HINSTANCE(1), HINSTANCE{}, fileNames, SW_SHOWNORMAL);
    });
}
