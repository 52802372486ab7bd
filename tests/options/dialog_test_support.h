#pragma once
// Running the program's dialogs as a user would: the modal dialog opens over
// a test window, a script clicks, types and looks while the dialog's
// messages are handled, and message boxes are written down instead of shown.

#include "platform/user/user_types.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

struct ShownBox {
    std::string text;
    bool hasCaption;
    std::string caption;
    uint16_t type;
};

class DialogTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the template modally and runs script on it; returns the
    // dialog's result. A script that leaves the dialog open fails the test
    // (and the dialog is ended so that the run goes on).
    int16_t Run(const char* templateName, DLGPROC procedure, const std::function<void(HWND)>& script);

    // Handles every waiting message (paints too), as the dialog's loop would.
    static void Pump();
    static void Click(HWND dialog, uint16_t buttonId);
    // Replaces the edit control's text by typing.
    static void Type(HWND dialog, uint16_t editId, const std::string& text);
    static std::string Text(HWND dialog, uint16_t controlId);
    // pump false leaves the click's messages (and paints) waiting.
    static void ClickRow(HWND dialog, uint16_t listId, int row, bool pump = true);
    static void DoubleClickRow(HWND dialog, uint16_t listId, int row);
    static std::vector<std::string> Rows(HWND dialog, uint16_t listId);
    static int SelectedRow(HWND dialog, uint16_t listId);
    static bool Checked(HWND dialog, uint16_t buttonId);
    // The system menu's Close.
    static void CloseBox(HWND dialog);
    static bool Open(HWND dialog);  // not ended yet
    // What the dialog's client area shows of its own drawing.
    static QImage Drawn(HWND dialog);

    HWND owner_;
    std::vector<ShownBox> boxes_;
    TemporaryConfigHome config_;
};

// A client-sized picture of the dialog's untouched background with what
// draw puts there through a device context of the same kind.
QImage DrawnLikeDialog(QSize size, const std::function<void(HDC)>& draw);
