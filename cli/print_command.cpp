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
        ReportBatchFailure(kBatchFailure, line);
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
    if (std::string error = ParseCommandArguments(arguments, PrintOptionTable(), options, files); !error.empty())
        return ReportUsageError(error);
    if (files.empty()) return ReportUsageError("--print needs a FILE");
    if (files.size() > 1) return ReportUsageError("--print takes exactly one FILE");

    BatchDataFile dataFile(files[0]);
    if (int status = StartBatchDocument(dataFile, ChartKind::Bar); status != 0) return status;
    // The window's first client area; the job lays out its own plot on the
    // page and puts this one back.
    SetBatchClientArea(RECT{0, 0, 640, 480});
    printScalePercent = options.scalePercent;
    printCentered = options.centered;
    StderrAbortDialog abortDialog;
    StderrMessages messages;
    RunPrintJob(abortDialog, messages);
    FreeColumns(layout, columns);
    return messages.anyShown() ? kBatchFailure : 0;
}
