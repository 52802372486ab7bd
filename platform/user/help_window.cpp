/*
 * Shows the help pages built into the program's Qt resources in one text browser shared by all
 * requests. WinHelp turns the command into a page, and ShowPage creates the browser when there is
 * none and loads the page into it. HELP_QUIT destroys the browser, so the next request builds and
 * places a new one.
 */
#include "platform/user/help.h"

#include "platform/user/window_records.h"
#include "platform/user/window_styles.h"

#include <QGuiApplication>
#include <QIcon>
#include <QTextBrowser>
#include <QUrl>

#include <cctype>
#include <memory>
#include <string_view>

namespace {

struct HelpFile {
    const char* name;  // as the program names it
    const char* contentsPage;
};

// The help files the program names, and the page each opens on.
constexpr HelpFile kHelpFiles[] = {
    {"vantrel.hlp", "vantrel.html"},
    {"chart.hlp", "vantrel.html"},
};
constexpr char kHelpOnHelpPage[] = "help_on_help.html";
constexpr char kHelpFolder[] = "qrc:/vantrel/help/";

std::unique_ptr<QTextBrowser>& Window()
{
    static std::unique_ptr<QTextBrowser> window;
    return window;
}

// The base name, without folders and without regard to case.
std::string BaseName(std::string_view path)
{
    // The colon also ends a drive prefix: "C:\HELP\Chart.HLP" and "C:chart.hlp" both give
    // "chart.hlp".
    const size_t slash = path.find_last_of("/\\:");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    std::string name(path);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

const HelpFile* FindHelpFile(const char* name)
{
    const std::string base = BaseName(name ? name : "");
    for (const HelpFile& file : kHelpFiles)
        if (base == file.name) return &file;
    return nullptr;
}

// The help window opens over the window it was asked from, a little in,
// not at the screen's corner, far from what it explains.
void PlaceOver(QWidget& help, HWND owner)
{
    const user::WindowRecord* record = user::FindWindowRecord(owner);
    if (!record || !record->frame || !record->frame->isVisible()) return;
    help.move(record->frame->frameGeometry().topLeft() + QPoint(40, 40));
}

void ShowPage(HWND owner, const char* page)
{
    // Comes first because the icon and the page below are both read from Qt resources.
    user::EnsureProgramResources();
    auto& window = Window();
    // Only a new window is sized and placed; an existing one stays where the user moved it while
    // its page changes.
    if (!window) {
        window = std::make_unique<QTextBrowser>();
        window->setWindowTitle("Vantrel Help");
        window->setWindowIcon(QIcon(":/vantrel/chart_icon.png"));
        window->setOpenLinks(true);
        window->resize(560, 480);
        user::UseClassicPalette(*window);
        PlaceOver(*window, owner);
    }
    window->setSource(QUrl(QString(kHelpFolder) + page));
    window->show();
    if (QGuiApplication::platformName() != "offscreen") {
        window->raise();
        window->activateWindow();
    }
}

}  // namespace

bool WinHelp(HWND window, const char* helpFile, uint16_t command, uint32_t)
{
    switch (command) {
    // Resetting an empty pointer does nothing, so quitting without a help window also returns
    // true.
    case HELP_QUIT: Window().reset(); return true;
    case HELP_HELPONHELP: ShowPage(window, kHelpOnHelpPage); return true;
    case HELP_INDEX:
        if (const HelpFile* file = FindHelpFile(helpFile)) {
            ShowPage(window, file->contentsPage);
            return true;
        }
        return false;
    default: return false;
    }
}

std::string HelpWindowPage()
{
    const auto& window = Window();
    // Closing the window by its frame only hides it and the object stays, so visibility has to be
    // tested as well.
    if (!window || !window->isVisible()) return {};
    return window->source().fileName().toStdString();
}
