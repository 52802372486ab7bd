#include "platform/user/application.h"

#include "platform/user/qt_user_bridge.h"
#include "platform/user/window_records.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// A local X display (":N" or ":N.S") has its socket in /tmp/.X11-unix;
// other forms (a host name, a socket path) are left to Qt.
bool LocalXDisplayMissing(const std::string& display)
{
    if (display.empty() || display[0] != ':') return false;
    const std::string number = display.substr(1, display.find('.') == std::string::npos ? std::string::npos
                                                                                      : display.find('.') - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
    return !std::filesystem::exists("/tmp/.X11-unix/X" + number);
}

}  // namespace

bool DesktopAvailable(std::string* reason)
{
    // An explicit platform (offscreen, for example) needs no display.
    if (Variable("QT_QPA_PLATFORM") || Variable("WAYLAND_DISPLAY")) return true;
    if (const char* display = Variable("DISPLAY")) {
        if (!LocalXDisplayMissing(display)) return true;
        if (reason) *reason = std::string("cannot open the display ") + display + " (no X server is running there)";
        return false;
    }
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
    // No display name: the desktop would add it to every window's caption.
    QApplication::setDesktopFileName("vantrel");
    user::EnsureProgramResources();
    QApplication::setWindowIcon(QIcon(":/vantrel/chart_icon.png"));
    const int exitCode = program(arguments);
    ResetWindowLayer();
    return exitCode;
}
