#include "cli/qt_commands.h"

#include "app/window_program.h"
#include "cli/print_command.h"
#include "platform/user/batch_application.h"

namespace {

int RunPrint(std::span<char* const> arguments, char* name)
{
    BatchApplication application(name);
    application.start();  // printers paint through Qt
    return RunPrintCommand(arguments);
}

constexpr QtCommands kQtCommands{RunWindowProgram, RunPrint};

}  // namespace

const QtCommands& QtLinkedCommands() { return kQtCommands; }
