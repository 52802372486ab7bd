#pragma once
// Follow File: while on, the loaded data file is loaded again whenever it
// changes on disk (a logger appending rows, a program replacing it by a
// rename), keeping what the user set, and the chart repaints. A file that
// disappears stops the following with a message; a load that fails keeps
// the last good chart. Nothing is loaded while the window paints, prints or
// has a dialog open: the change waits until it can be.

#include "platform/user/user_types.h"

#include <cstdint>

// Posted to the main window by the file watch.
inline constexpr uint16_t kDataFileChangedMessage = 0x0400;

// `--follow`: following starts once the files named are loaded.
void RequestFollowAtStart();
bool FollowRequestedAtStart();

// The menu command: on (for the loaded file) or off; the item's check mark
// says which.
void ToggleFollowFile(HWND window);

// Starts following the loaded file; a message when there is none or it
// cannot be watched.
void StartFollowing(HWND window);
void StopFollowing(HWND window);
bool Following();

// Another file was loaded (or the load failed) while following: follow that
// one (or stop).
void FollowNewlyLoadedFile(HWND window);

// The watch's message.
void HandleDataFileChanged(HWND window);
