#pragma once
// The keyboard of a window's menu bar, the classic way:
// - Alt with a letter opens the first title with that mnemonic, every time.
// - F10, or Alt pressed and released alone, makes the bar active: its first
//   title is highlighted, Left and Right move, Down or Return opens the
//   highlighted title, Esc leaves. F10 again leaves too.
// - In the active bar (no popup open) a letter opens the title with that
//   mnemonic; when several titles share it, each press moves the highlight
//   on to the next of them instead, and Down or Return opens it.

class QMenuBar;

namespace user {

// Watches the bar and, once it is placed in a window, that window.
void WatchMenuBarKeys(QMenuBar& bar);

}  // namespace user
