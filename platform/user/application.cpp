#include "platform/user/application.h"

#include "platform/user/qt_user_bridge.h"
#include "platform/user/window_records.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <vector>

bool DesktopAvailable(std::string* reason)
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // An explicit platform (offscreen, for example) needs no display.
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
    if (reason) *reason = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
}

int RunDesktopProgram(int argc, char** argv, const std::function<int(std::span<const std::string>)>& program)
{
    std::string reason;
    if (!DesktopAvailable(&reason)) {
        std::fprintf(stderr,
                     "vantrel: %s\n"
                     "The batch commands need none: see 'vantrel --help'.\n",
                     reason.c_str());
        return 1;
    }
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    QApplication application(argc, argv);
    QApplication::setApplicationName("vantrel");
    QApplication::setApplicationDisplayName("Vantrel");
    QApplication::setDesktopFileName("vantrel");
    user::EnsureProgramResources();
    QApplication::setWindowIcon(QIcon(":/vantrel/chart_icon.png"));
    const int exitCode = program(arguments);
    ResetWindowLayer();
    return exitCode;
}
