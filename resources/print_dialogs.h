#pragma once
// The templates of the print dialog and the abort dialog, which the resource
// script lists after the other dialogs.

#include "platform/user/resource_types.h"

#include <span>

extern const std::span<const DialogTemplate> PrintDialogs;
