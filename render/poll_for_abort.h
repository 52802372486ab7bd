#pragma once
// The key-press abort: renderers poll once per row, and a key pressed in the
// main window stops the drawing. The window layer tells through a hook
// whether such a key press is waiting in its queue; without a window nothing
// ever aborts.

// True when a key-down message for the main window is waiting (not removed).
using KeyPressWaiting = bool (*)();

void SetKeyPressWaiting(KeyPressWaiting hook);

// Sets DrawContext.abortDrawing when pollKeyboard is on and a key press is
// waiting; never clears it.
void PollForAbort();
