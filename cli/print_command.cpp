#include "cli/print_command.h"

#include "cli/batch_document.h"
#include "document/column_blocks.h"
#include "platform/gdi/printer.h"
#include "print/print_job.h"
#include "print/print_messages.h"

#include <array>
#include <csignal>
#include <optional>
#include <signal.h>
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

extern "C" void NoteInterrupt(int) { interrupted = 1; }

// SIGINT (Ctrl+C) and SIGTERM are the Cancel button of the job: from the
// moment the document is read until the page is handed over, either one is
// noted and the job asks for it between its steps, also after the last band
// while the page is written out, so it ends with "Print cancelled" and
// leaves no page behind. The handlers of before come back afterwards.
class InterruptsCancelTheJob {
public:
    InterruptsCancelTheJob()
    {
        interrupted = 0;
        struct sigaction note {};
        note.sa_handler = NoteInterrupt;
        sigemptyset(&note.sa_mask);
        note.sa_flags = SA_RESTART;
        for (size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &note, &previous_[i]);
    }
    ~InterruptsCancelTheJob()
    {
        for (size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
    }
    InterruptsCancelTheJob(const InterruptsCancelTheJob&) = delete;
    InterruptsCancelTheJob& operator=(const InterruptsCancelTheJob&) = delete;

private:
    static constexpr std::array<int, 2> kSignals{SIGINT, SIGTERM};
    std::array<struct sigaction, 2> previous_{};
};

// The abort dialog without a window: the progress on stderr, the signals
// above for Cancel.
class StderrAbortDialog final : public AbortDialogPresenter {
public:
    void show() override {}
    void setProgressText(std::string_view text) override
    {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
    bool isCancelled() override { return interrupted != 0; }
    void close() override {}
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
    // Standard input is copied while it loads: a signal then ends the
    // command at once, as it does any batch command, and the copy goes.
    std::optional<InterruptsCancelTheJob> cancelling;
    if (files[0] != "-") cancelling.emplace();
    if (Problem problem = StartBatchDocument(dataFile, ChartKind::Bar)) return Report(problem);
    // The window's first client area; the job lays out its own plot on the
    // page and puts this one back.
    SetBatchClientArea(RECT{0, 0, 640, 480});
    if (!cancelling) cancelling.emplace();
    printScalePercent = options.scalePercent;
    printCentered = options.centered;
    StderrAbortDialog abortDialog;
    StderrMessages messages;
    RunPrintJob(abortDialog, messages);
    FreeColumns(layout, columns);
    return messages.anyShown() ? kBatchFailure : 0;
}
