#pragma once
// Inside the window layer: an edit box or a list box is known by its label,
// the static text that tells what it holds. A screen reader says the label's
// text as the control's name, and the label names the control it labels.

#include "platform/user/user_types.h"

namespace user {

// Names every edit box and list box of the dialog by its labels, as their
// texts are now: the static texts right before it in template order (all of
// a run of them: "Files in" and the folder shown after it), or else the
// static text placed just above it. Called again when a static text changes.
void NameControlsByLabels(HWND dialog);

}  // namespace user
