#pragma once
// The window program started as WinMain starts it, on the offscreen
// platform, with its message boxes written down instead of shown and a main
// loop the test turns by hand.

#include "app/window_globals.h"
#include "platform/user/user_types.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

struct SeenBox {
    std::string text;
    std::string caption;
    uint16_t type;
    bool windowVisible;  // whether the main window was showing then
};

class WindowProgramTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Start-up with these command-line file names, the window shown and
    // every waiting message handled.
    void Start(const std::vector<std::string>& fileNames = {});
    // Handles every waiting message as the main loop does; true when the
    // program asked to quit.
    bool RunPendingMessages();

    void Command(uint16_t commandId);
    // Clicks the item at that position of the popup at that position.
    void ClickMenuItem(int16_t popup, int16_t item);
    void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void ResizeClient(int width, int height);

    HMENU Popup(int16_t position) const;
    std::vector<std::string> ItemTexts(int16_t popup) const;
    // The commands of the popup's checked items.
    std::vector<int> CheckedCommands(int16_t popup) const;
    bool Grayed(uint16_t commandId) const;
    QImage Shown() const;  // the main window's back buffer

    // A data file of rows x columnCount numbers (value = row + column).
    std::string WriteDataFile(const std::string& name, int columnCount, int rows = 10);

    NoSystemPrinters noPrinters_;
    TemporaryConfigHome config_;
    TemporaryFolder files_;
    std::vector<SeenBox> boxes_;
};
