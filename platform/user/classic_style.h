#pragma once
// The look of every window the program shows: the desktop's Fusion style
// with the classic keyboard cues drawn always, not only once Tab has been
// pressed: a dotted rectangle on the control with the focus (buttons,
// boxes, the current row of a list), a heavier frame on a dialog's default
// push button, and the highlighted title of a menu bar entered by keyboard.
// Buttons carry no theme icons.

namespace user {

// Installs the style and the classic palette for the whole application,
// once; every later window, menu, message box and help window uses them,
// whatever the desktop's theme says.
void UseClassicLook();

}  // namespace user
