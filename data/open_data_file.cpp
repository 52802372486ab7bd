#include "data/open_data_file.h"

#include "document/document.h"
#include "data/case_blind_name.h"
#include "data/load_limits.h"
#include "data/load_stop.h"
#include "data/loader.h"
#include "data/scope_menu.h"
#include "platform/user/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/resource_loading.h"
#include "platform/kernel/file_errors.h"
#include "platform/user/window.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace {

std::string loadedDataFile;

// How long a load runs before the wait cursor says it is still at work.
constexpr auto kWaitCursorDelay = std::chrono::milliseconds(500);

// A load from the window that a key press stops. While it runs, the loader
// asks between its reads: the wait cursor shows once the load has taken
// half a second, and a key pressed in the main window is taken from the
// queue (it asked for the stop, nothing more) and stops the load. One load
// runs at a time, so the state is the one object in scope.
class StoppableLoad {
public:
    explicit StoppableLoad(HWND window)
        : window_(window), start_(std::chrono::steady_clock::now()), previousHook_(SetLoadStopHook(&Asked))
    {
        running_ = this;
    }
    ~StoppableLoad()
    {
        SetLoadStopHook(previousHook_);
        running_ = nullptr;
        if (waitShown_) SetCursor(previousCursor_);
    }
    StoppableLoad(const StoppableLoad&) = delete;
    StoppableLoad& operator=(const StoppableLoad&) = delete;

    bool Stopped() const { return stopped_; }

private:
    static bool Asked() { return running_ && running_->Poll(); }

    bool Poll()
    {
        if (!waitShown_ && std::chrono::steady_clock::now() - start_ >= kWaitCursorDelay) {
            previousCursor_ = SetCursor(LoadCursor(HINSTANCE{}, IDC_WAIT));
            waitShown_ = true;
        }
        MSG key;
        if (!stopped_ && PeekMessage(&key, window_, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) stopped_ = true;
        return stopped_;
    }

    static inline StoppableLoad* running_ = nullptr;
    HWND window_;
    std::chrono::steady_clock::time_point start_;
    LoadStopAsked previousHook_;
    HCURSOR previousCursor_{};
    bool waitShown_ = false;
    bool stopped_ = false;
};

// The reason as a sentence: the system's words begin in lower case.
std::string Sentence(std::string reason)
{
    if (reason.empty()) reason = "the file cannot be read";
    if (reason.front() >= 'a' && reason.front() <= 'z') reason.front() = static_cast<char>(reason.front() - 'a' + 'A');
    return reason + ".";
}

// A file that cannot be opened or read (missing, a folder, no permission,
// a FIFO, UTF-16 text) is named with the reason, as the batch commands do:
// no memory would help there. The memory message is for the blocks alone.
std::string FailureMessage(const std::string& file, LoadResult result, std::error_code failure)
{
    if (result == LoadOpenFailed) return "Cannot open " + file + ":\n" + Sentence(failure ? failure.message() : "");
    return "There is not enough memory to read this data file.\n"
           "Close one or more applications and try again.";
}

}  // namespace

std::string StoppedMessage(const std::string& file) { return "Loading " + file + " was stopped."; }

void OpenDataFile(HWND window, const std::string& name)
{
    RECT client;
    GetClientRect(window, &client);
    const HMENU scopeMenu = GetSubMenu(GetMenu(window), kScopeMenuPosition);
    // Every column item goes, not only as many as the old document had
    // columns: an emptied document may still have left its items behind.
    RemoveColumnItems(scopeMenu);

    // Names are case-blind: SALES.DAT opens sales.dat.
    const std::string file = CaseBlindExistingName(name);
    std::error_code failure;
    bool stopped = false;
    LoadResult result;
    {
        StoppableLoad load(window);
        result = LoadDataFile(file, layout, columns, nullptr, &failure);
        // A stop fails the read it came before: the load's result is a failure.
        stopped = load.Stopped();
    }
    if (stopped || result != LoadOk) {
        const std::string message = stopped ? StoppedMessage(file) : FailureMessage(file, result, failure);
        MessageBox(window, message.c_str(), "Vantrel!", MB_ICONINFORMATION);
        layout.columnCount = 0;
        loadedDataFile.clear();
    } else {
        std::error_code error;
        loadedDataFile = std::filesystem::absolute(file, error).string();
        if (LoadedDocumentWasCut(file, layout, columns))
            MessageBox(window, kDataFileCutMessage, "Vantrel!", MB_ICONINFORMATION);
    }
    InvalidateRect(window, &client, false);
    AppendColumnItems(scopeMenu, layout.columnCount);
}

const std::string& LoadedDataFile() { return loadedDataFile; }
