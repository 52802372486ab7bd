#include "app/print_window.h"

#include "document/document.h"
#include "app/window_globals.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_buttons.h"
#include "platform/user/dialog_controls.h"
#include "platform/user/dialog_messages.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "print/print_job.h"
#include "print/print_presenters.h"
#include "print/print_scale.h"
#include "print/printer_setup.h"
#include "resources/print_dialog_ids.h"

#include <array>
#include <string>
#include <vector>

namespace {

namespace pd = print_dialog_id;
namespace ad = abort_dialog_id;

// Every message of printing goes to the user in a box owned by the main window.
class MessageBoxes final : public MessagePresenter {
public:
    void showMessage(std::string_view text, MessageIcon icon) override
    {
        MessageBox(mainWindow, std::string(text).c_str(), kAppCaption,
                   icon == MessageIcon::Error ? MB_ICONERROR : MB_ICONINFORMATION);
    }
};

// The abort dialog, and the message pump the job runs whenever the printer
// calls its abort procedure: every window of the program keeps working.
class AbortDialogWindow final : public AbortDialogPresenter {
public:
    void show() override
    {
        procedure_ = MakeProcInstance(ABORTDLG, appInstance);
        abortDialog = CreateDialog(appInstance, ad::kRequestedName, mainWindow, procedure_);
        SetDlgItemText(abortDialog, ad::Progress, "");
        ShowWindow(abortDialog, SW_SHOWNORMAL);
        UpdateWindow(abortDialog);
    }

    void setProgressText(std::string_view text) override
    {
        SetDlgItemText(abortDialog, ad::Progress, std::string(text).c_str());
        SendDlgItemMessage(abortDialog, ad::Progress, WM_PAINT, 0, LPARAM{0});
    }

    bool isCancelled() override
    {
        Pump();
        return printCancelled != 0;
    }

    void close() override
    {
        DestroyWindow(abortDialog);
        abortDialog = HWND{};
        FreeProcInstance(procedure_);
        // What had to wait for the job's end comes now, in its order.
        for (const MSG& message : heldBack_) {
            if (message.message == WM_QUIT)
                PostQuitMessage(static_cast<int16_t>(message.wParam));
            else
                PostMessage(message.hwnd, message.message, message.wParam, message.lParam);
        }
        heldBack_.clear();
    }

private:
    // A main window closed (or a quit asked for) during the job would free
    // the columns the job is drawing: such a request cancels the job and
    // waits until it has ended.
    bool MustWait(const MSG& message) const
    {
        return message.message == WM_QUIT || (message.message == WM_CLOSE && message.hwnd == mainWindow);
    }

    void Pump()
    {
        // A window that never validates its paint must not hold the job here.
        constexpr int kMaxMessagesPerCall = 10000;
        MSG message;
        for (int i = 0; i < kMaxMessagesPerCall && PeekMessage(&message, HWND{}, 0, 0, PM_REMOVE); ++i) {
            if (MustWait(message)) {
                heldBack_.push_back(message);
                printCancelled = 1;
                continue;
            }
            if (!IsDialogMessage(abortDialog, &message)) {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
        }
    }

    DLGPROC procedure_ = nullptr;
    std::vector<MSG> heldBack_;
};

void StorePrintOptions(HWND dialog)
{
    std::array<char, kTypedNumberBufferSize> typed{};
    GetDlgItemText(dialog, pd::Scale, typed);
    printScalePercent = StoredPrintScale(typed.data());
    printCentered = IsDlgButtonChecked(dialog, pd::CenterOnPage) == BST_CHECKED ? 1 : 0;
}

}  // namespace

int16_t PRINTDLG(HWND dialog, uint16_t message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        CheckDlgButton(dialog, pd::CenterOnPage, static_cast<uint16_t>(printCentered));
        SetDlgItemInt(dialog, pd::Scale, static_cast<uint16_t>(printScalePercent), false);
        return 0;
    }
    return AnswerDialogButtons(dialog, message, wParam, {pd::Ok, pd::Cancel}, [dialog] {
               StorePrintOptions(dialog);
               return true;
           }).value_or(0);
}

int16_t ABORTDLG(HWND dialog, uint16_t message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: SetFocus(dialog); return 1;
    case WM_COMMAND: printCancelled = 1; return 1;
    default: return 0;
    }
}

void PrintFromWindow(HWND window)
{
    const DLGPROC procedure = MakeProcInstance(PRINTDLG, appInstance);
    const int16_t result = DialogBox(appInstance, pd::kTemplate, mainWindow, procedure);
    FreeProcInstance(procedure);
    if (result != 1) return;

    printing = 1;
    // The job's first step: the window shows plain grey, now.
    RECT client;
    GetClientRect(mainWindow, &client);
    InvalidateRect(mainWindow, &client, false);
    UpdateWindow(mainWindow);
    AbortDialogWindow abortDialogWindow;
    MessageBoxes messages;
    RunPrintJob(abortDialogWindow, messages);  // printing is 0 again after it
    const RECT everything{0, 0, 32000, 32000};
    InvalidateRect(window, &everything, true);
}

void SetUpPrinterFromWindow(HWND)
{
    MessageBoxes messages;
    ShowPrinterSetup(messages);
}
