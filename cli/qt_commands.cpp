#include "cli/qt_commands.h"

#include "app/window_program.h"
#include "cli/picture_writing.h"
#include "cli/print_command.h"
#include "platform/gdi/picture_files.h"
#include "platform/user/batch_application.h"

namespace {

// Qt sees only our name: it would take options such as --style for itself.
char programName[] = "vantrel";

int RunPrint(std::span<char* const> arguments, char* name)
{
    BatchApplication application(name);
    application.start();  // printers paint through Qt
    return RunPrintCommand(arguments);
}

// PDF pages are painted by Qt, which wants an application object.
std::error_code ExportPdf(const ExportOptions& options, const std::string& path)
{
    BatchApplication application(programName);
    application.start();
    return WriteThroughTemporaryFile(path, [&](AtomicFileReplacement& file) {
        return DrawVectorPicture(
            options,
            [&](std::error_code& error) {
                return CreatePdfDescriptorDC(file.descriptor(), options.width, options.height, "Vantrel! - Chart",
                                             error);
            },
            [](HDC dc, std::error_code& error) { return ClosePdfDC(dc, error); });
    });
}

constexpr QtCommands kQtCommands{RunWindowProgram, RunPrint, ExportPdf};

}  // namespace

const QtCommands& QtLinkedCommands() { return kQtCommands; }
