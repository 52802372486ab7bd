#pragma once
// What a window's style tells the desktop: the kind of window, its title bar
// buttons, whether it can be resized, the window it stays with, and the one
// light palette every window and dialog is drawn in.

#include "platform/user/user_types.h"

#include <QPalette>

class QWidget;

namespace user {

struct FrameRole {
    bool dialog = false;  // a dialog window rather than an ordinary one
    bool modal = false;   // its owner takes no input while it is open
};

// Flags, size policy and owner of a top-level widget, from the style it was
// made with. The outer widget must already have its final size; owner may
// be nullptr. Called before the window is first shown.
void ApplyWindowStyle(QWidget& frame, uint32_t style, FrameRole role, QWidget* owner);

// The classic light palette: the program's windows and dialogs show their
// texts on it whatever colours the desktop's theme prefers, since the
// program draws its own backgrounds and previews in fixed light colours.
const QPalette& ClassicPalette();
// Gives the window and every widget in it now the classic palette.
void UseClassicPalette(QWidget& window);

}  // namespace user
