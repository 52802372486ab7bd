#pragma once
// The icons of message boxes, drawn in the classic style and palette rather
// than taken from the desktop's theme: one look under every theme.

#include <QImage>

#include <cstdint>

namespace user {

// The icon for a box's type (MB_ICONINFORMATION, MB_ICONEXCLAMATION,
// MB_ICONSTOP, MB_ICONQUESTION); a null image for a box without an icon.
QImage ClassicMessageBoxIcon(uint16_t type);

}  // namespace user
