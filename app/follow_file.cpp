#include "app/follow_file.h"

#include "app/command_ids.h"
#include "app/window_globals.h"
#include "data/open_data_file.h"
#include "data/reload_data_file.h"
#include "document/document.h"
#include "platform/user/file_watch.h"
#include "platform/user/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

bool followAtStart = false;
std::string followedFile;
// A file replaced by deleting it and writing it anew is missing for a
// moment: it is looked for this many more times (100 ms apart) before it
// counts as gone.
constexpr int kMissingRetries = 5;
int missingRetries = 0;

void CheckItem(HWND window, bool on)
{
    CheckMenuItem(GetMenu(window), command::FollowFile, on ? MF_CHECKED : MF_UNCHECKED);
}

// Stops and tells why.
void StopWithMessage(HWND window, const std::string& text)
{
    StopFollowing(window);
    MessageBox(window, text.c_str(), "Follow File", MB_ICONINFORMATION);
}

}  // namespace

void RequestFollowAtStart() { followAtStart = true; }
bool FollowRequestedAtStart() { return followAtStart; }

bool Following() { return WatchingFile(); }

void StartFollowing(HWND window)
{
    const std::string& file = LoadedDataFile();
    if (file.empty()) {
        StopWithMessage(window, "There is no data file to follow: open one first.");
        return;
    }
    std::error_code error;
    if (!WatchFile(window, kDataFileChangedMessage, file, error)) {
        StopWithMessage(window, "This data file cannot be followed:\n" + file + ": " + error.message() + ".");
        return;
    }
    followedFile = file;
    missingRetries = 0;
    CheckItem(window, true);
}

void StopFollowing(HWND window)
{
    StopWatchingFile();
    followedFile.clear();
    CheckItem(window, false);
}

void ToggleFollowFile(HWND window)
{
    if (Following())
        StopFollowing(window);
    else
        StartFollowing(window);
}

void FollowNewlyLoadedFile(HWND window)
{
    if (!Following() || LoadedDataFile() == followedFile) return;
    if (LoadedDataFile().empty())
        StopFollowing(window);
    else
        StartFollowing(window);
}

void HandleDataFileChanged(HWND window)
{
    if (!Following()) return;  // a message posted before the watch ended
    if (painting || printing || !IsWindowEnabled(window)) {
        RetryFileChange();
        return;
    }
    std::error_code error;
    if (!std::filesystem::exists(followedFile, error) && !error) {
        if (missingRetries++ < kMissingRetries) {
            RetryFileChange();
            return;
        }
        const std::string gone = followedFile;
        StopWithMessage(window, "The data file is gone; Follow File is off now.\n" + gone +
                                    "\nThe chart shows what it held last.");
        return;
    }
    missingRetries = 0;
    // A failed load (a file half written, say) keeps the chart: the
    // writer's next change is loaded again.
    ReloadDataFile(window, followedFile);
}
