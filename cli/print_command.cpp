#include "cli/print_command.h"

#include "cli/batch_document.h"
#include "document/column_blocks.h"
#include "platform/gdi/printer/printer_error.h"
#include "print/print_job.h"
#include "print/print_messages.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The first line of one of the job's messages, without its full stop: the
// rest speaks of dialogs and a control panel the command line has not got.
std::string_view Headline(std::string_view text)
{
    text = text.substr(0, text.find('\n'));
    if (text.ends_with('.')) text.remove_suffix(1);
    return text;
}

// The job's messages as a command line reports them: "vantrel:", the
// message's headline, and the reason the printer gave, if any.
class StderrMessages final : public MessagePresenter {
public:
    void showMessage(std::string_view text, MessageIcon) override
    {
        shown_ = true;
        std::string line(Headline(text));
        if (text != kPrintCancelled) {
            if (const std::string reason = LastPrinterError(); !reason.empty()) line += ": " + reason;
        }
        Report(Problem::Failed(line));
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
    std::vector<std::string> files;
    if (Problem problem = ParseCommandArguments(arguments, PrintOptionTable(), options, files))
        return Report(problem);
    if (files.empty()) return Report(Problem::BadArguments("--print needs a FILE"));
    if (files.size() > 1) return Report(Problem::BadArguments("--print takes exactly one FILE"));

    BatchDataFile dataFile(files[0], options.quiet);
    if (Problem problem = StartBatchDocument(dataFile, 640, 480, ChartKind::Bar)) return Report(problem);
    printScalePercent = options.scalePercent;
    printCentered = options.centered;
    StderrAbortDialog abortDialog;
    StderrMessages messages;
    RunPrintJob(abortDialog, messages);
    FreeColumns(layout, columns);
    return messages.anyShown() ? kBatchFailure : 0;
}
