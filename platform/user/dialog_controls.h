#pragma once
// Reading and setting a dialog's controls by their ids: texts, numbers,
// check marks, and messages to a control.

#include "platform/user/user_types.h"

#include <cstdint>
#include <span>

// The text of a static, edit or button control; nothing for an id the
// dialog has none of.
void SetDlgItemText(HWND dialog, uint16_t controlId, const char* text);
// Copies the control's text into buffer, cut to buffer.size() - 1 bytes and
// NUL-terminated. Returns the number of bytes copied.
int GetDlgItemText(HWND dialog, uint16_t controlId, std::span<char> buffer);

// Shows the value as a decimal number; unsigned shows its 16 bits as 0 to
// 65535 (-20 as 65516), signed as -32768 to 32767.
void SetDlgItemInt(HWND dialog, uint16_t controlId, uint16_t value, bool isSigned);

// The number a user typed: the control's text read into a 60-byte buffer
// (59 characters) and converted by the standard decimal conversion (blanks
// and tabs, a sign, digits; no digits give 0), its low 16 bits.
inline constexpr int kTypedNumberBufferSize = 60;
int16_t GetDlgItemDecimal(HWND dialog, uint16_t controlId);

// Check boxes and radio buttons: check is BST_CHECKED or BST_UNCHECKED.
void CheckDlgButton(HWND dialog, uint16_t controlId, uint16_t check);
uint16_t IsDlgButtonChecked(HWND dialog, uint16_t controlId);
// Checks the button checkId and unchecks every other button whose id lies in
// first to last; a checkId outside that range leaves all of them unchecked.
void CheckRadioButton(HWND dialog, uint16_t firstId, uint16_t lastId, uint16_t checkId);

// A message to the control with that id: LB_ADDSTRING, LB_SETCURSEL,
// LB_GETCURSEL, LB_RESETCONTENT, LB_GETCOUNT to a list box, EM_SETSEL to an
// edit control, WM_PAINT to any control (it paints now). 0 for an id the
// dialog has none of.
LRESULT SendDlgItemMessage(HWND dialog, uint16_t controlId, uint16_t message, WPARAM wParam, LPARAM lParam);
// The same for the messages that carry a text (LB_ADDSTRING).
LRESULT SendDlgItemMessage(HWND dialog, uint16_t controlId, uint16_t message, WPARAM wParam, const char* text);

// Gives the window or control the keyboard focus; returns the one that had it.
HWND SetFocus(HWND window);
