#pragma once
// The command dispatcher: every menu pick and accelerator of the main window.

#include "platform/user/user_types.h"

#include <cstdint>

void DispatchCommand(HWND window, uint16_t commandId);
