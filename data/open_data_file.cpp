#include "data/open_data_file.h"

#include "document/document.h"
#include "data/case_blind_name.h"
#include "data/load_limits.h"
#include "data/loader.h"
#include "data/scope_menu.h"
#include "platform/user/menu.h"
#include "platform/user/message_box.h"
#include "platform/kernel/file_errors.h"
#include "platform/user/window.h"

#include <filesystem>
#include <system_error>

namespace {

std::string loadedDataFile;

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
    if (const LoadResult result = LoadDataFile(file, layout, columns, nullptr, &failure); result != LoadOk) {
        MessageBox(window, FailureMessage(file, result, failure).c_str(), "Vantrel!", MB_ICONINFORMATION);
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
