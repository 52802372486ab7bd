#include "cli/qt_commands.h"

#include "app/follow_file.h"
#include "app/picture_saving.h"
#include "app/window_program.h"
#include "cli/export_command.h"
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

// The PDF picture, where Qt's application object exists already.
std::error_code WritePdf(const ExportOptions& options, const std::string& path)
{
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

// PDF pages are painted by Qt, which wants an application object.
std::error_code ExportPdf(const ExportOptions& options, const std::string& path)
{
    BatchApplication application(programName);
    application.start();
    return WritePdf(options, path);
}

// The window's Save Picture As writes as --export does.
std::string SaveWindowPicture(PictureFormat format, const RECT& client, const std::string& path,
                              const std::string& dataFile)
{
    return ExportDocumentPicture(format, client, path, dataFile, WritePdf);
}

int RunWindow(int argc, char** argv)
{
    SetChartPictureWriter(SaveWindowPicture);
    return RunWindowProgram(argc, argv);
}

int RunFollowingWindow(int argc, char** argv)
{
    RequestFollowAtStart();
    return RunWindow(argc, argv);
}

constexpr QtCommands kQtCommands{RunWindow, RunPrint, ExportPdf, RunFollowingWindow};

}  // namespace

const QtCommands& QtLinkedCommands() { return kQtCommands; }
