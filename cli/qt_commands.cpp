/*
 * Binds the window and print entry points into one constant table of function pointers, through
 * which the shared command-line code reaches them without naming Qt. The following window is the
 * plain one with a request made before it starts.
 */
#include "cli/qt_commands.h"

#include "app/follow_file.h"
#include "app/picture_saving.h"
#include "app/window_program.h"
#include "cli/export_command.h"
#include "cli/print_command.h"
#include "platform/user/batch_application.h"

namespace {

int RunPrint(std::span<char* const> arguments, char* name)
{
    BatchApplication application(name);
    application.start();  // printers paint through Qt
    return RunPrintCommand(arguments);
}

// The window's Save Picture As writes as --export does.
std::string SaveWindowPicture(PictureFormat format, const RECT& client, const std::string& path,
                              const std::string& dataFile)
{
    return ExportDocumentPicture(format, client, path, dataFile);
}

int RunWindow(int argc, char** argv)
{
    // Set before the window program runs, since that call lasts as long as the window and a save
    // may come during it.
    SetChartPictureWriter(SaveWindowPicture);
    return RunWindowProgram(argc, argv);
}

int RunFollowingWindow(int argc, char** argv)
{
    RequestFollowAtStart();
    return RunWindow(argc, argv);
}

constexpr QtCommands kQtCommands{RunWindow, RunPrint, RunFollowingWindow};

}  // namespace

const QtCommands& QtLinkedCommands() { return kQtCommands; }
