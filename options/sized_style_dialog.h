#pragma once
// The point and line options dialogs are one dialog with different tables:
// a style list (120), four radio buttons for a size code, and a preview.

#include "document/document.h"
#include "platform/user/user_types.h"

#include <array>
#include <cstdint>

struct SizeButton {
    uint16_t id;
    int16_t code;          // what the column stores
    int16_t previewValue;  // the marker size or thickness the preview draws
};

struct SizedStyleDialog {
    const char* (*styleName)(int16_t n);
    std::array<SizeButton, 4> buttons;  // in the order they are tested
    uint16_t firstButtonId, lastButtonId;
    int16_t DataColumn::*sizeField;
    int16_t defaultPreviewValue;  // when no button is checked
    void (*drawPreview)(HWND dialog, int16_t style, int16_t previewValue);
};

int16_t SizedStyleDialogProc(const SizedStyleDialog& kind, HWND dialog, uint16_t message, WPARAM wParam,
                             LPARAM lParam);
