#pragma once
// Inside the window layer: a dialog's controls in the order of its template,
// the order Tab, the arrow keys and the first focus follow.

#include "platform/user/window_records.h"

#include <vector>

namespace user {

std::vector<WindowRecord*> DialogControls(HWND dialog);

}  // namespace user
