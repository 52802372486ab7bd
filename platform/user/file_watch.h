#pragma once
// Watching one file on disk for the window program: a change to it (written,
// appended to, truncated, replaced by a rename onto its name, deleted) is
// told to a window as a posted message, once the changes have paused (50 ms
// without one) and at the latest 200 ms after the first of them, however
// fast a writer goes. The folder is watched rather than the file, so that a
// file replaced by another under its name stays watched.

#include "platform/user/user_types.h"

#include <string>
#include <system_error>

// Starts watching path (a previous watch ends), posting `message` (wParam
// and lParam 0) to window after changes. False, with error saying why, when
// the folder cannot be watched.
bool WatchFile(HWND window, uint16_t message, const std::string& path, std::error_code& error);

// Ends the watch (nothing when there is none); no message comes after it.
void StopWatchingFile();

bool WatchingFile();

// Posts the message again shortly (after 100 ms), when the window could not
// act on it now: it is kept until the window can.
void RetryFileChange();
