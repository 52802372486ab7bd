#include "cli/print_command.h"

#include "app/startup.h"
#include "cli/batch_warnings.h"
#include "data/loader.h"
#include "print/print_job.h"
#include "print/print_scale.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;

struct PrintOptions {
    int16_t scalePercent = 95;
    int16_t centered = 1;
    std::string dataFile;
};

int UsageError(const std::string& message)
{
    std::fprintf(stderr, "vantrel: %s\nTry 'vantrel --help' for more information.\n", message.c_str());
    return kUsageError;
}

// An error message for arguments that are not [--scale P] [--no-center] FILE.
std::string ParsePrintOptions(std::span<char* const> arguments, PrintOptions& options)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument == "--scale") {
            if (++i == arguments.size())
                return "--scale needs a value";
            options.scalePercent = StoredPrintScale(arguments[i]);
        } else if (argument == "--no-center") {
            options.centered = 0;
        } else if (argument.starts_with("--")) {
            return "unknown option of --print: " + std::string(argument);
        } else if (!options.dataFile.empty()) {
            return "--print takes exactly one FILE";
        } else {
            options.dataFile = argument;
        }
    }
    if (options.dataFile.empty())
        return "--print needs a FILE";
    return "";
}

class StderrMessages final : public MessagePresenter {
public:
    void showMessage(std::string_view text, MessageIcon) override
    {
        shown_ = true;
        std::fprintf(stderr, "%.*s%s", static_cast<int>(text.size()), text.data(), text.ends_with('\n') ? "" : "\n");
    }
    bool anyShown() const { return shown_; }

private:
    bool shown_ = false;
};

volatile std::sig_atomic_t interrupted = 0;

void NoteInterrupt(int) { interrupted = 1; }

// The abort dialog without a window: the progress on stderr, Ctrl+C for Cancel.
class StderrAbortDialog final : public AbortDialogPresenter {
public:
    void show() override
    {
        interrupted = 0;
        previous_ = std::signal(SIGINT, NoteInterrupt);
    }
    void setProgressText(std::string_view text) override
    {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
    bool isCancelled() override { return interrupted != 0; }
    void close() override { std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_); }

private:
    void (*previous_)(int) = SIG_DFL;
};

}  // namespace

int RunPrintCommand(std::span<char* const> arguments)
{
    PrintOptions options;
    if (std::string error = ParsePrintOptions(arguments, options); !error.empty())
        return UsageError(error);

    // Start as the program does: the kind before the window, then the
    // window's defaults and settings, then the file.
    currentKind = ChartKind::Bar;
    SetWindowCreationDefaults();
    SetPlotRectangle(layout, 640, 480);
    if (LoadStartupSettings() != 0)
        std::fprintf(stderr, "vantrel: warning: an invalid color scheme value was detected; some colors may "
                             "not have been loaded properly\n");
    WarnAboutSettings();
    std::error_code failure;
    if (LoadResult result = LoadDataFile(options.dataFile, layout, columns, nullptr, &failure); result != LoadOk) {
        layout.columnCount = 0;
        std::fprintf(stderr, "vantrel: %s: %s\n", options.dataFile.c_str(), LoadFailureText(result, failure).c_str());
        return kFailure;
    }
    WarnIfCut(options.dataFile);

    printScalePercent = options.scalePercent;
    printCentered = options.centered;
    StderrAbortDialog abortDialog;
    StderrMessages messages;
    RunPrintJob(abortDialog, messages);
    FreeColumns(layout, columns);
    return messages.anyShown() ? kFailure : 0;
}
