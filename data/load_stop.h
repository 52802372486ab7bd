#pragma once
// A long load can be stopped. Between two reads of the file the reader asks
// whether to go on; the window program answers through a hook (it looks for
// a key press in its queue and shows the wait cursor), and a stopped read
// fails with std::errc::operation_canceled. Without a hook, as in the batch
// commands, every load runs to its end.

// True when the load is to stop. Called on the thread that runs the load.
using LoadStopAsked = bool (*)();

// Installs hook (nullptr: none) and returns the one it replaces.
LoadStopAsked SetLoadStopHook(LoadStopAsked hook);

// What the hook says now; false without one.
bool LoadStopRequested();
