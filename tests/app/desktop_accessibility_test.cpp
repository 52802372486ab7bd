// What a screen reader learns of the real program: the program runs on a
// private X server with openbox and a session bus of its own, and an outside
// reader (accessibility_reader.py, through the desktop's accessibility
// library) reads its objects off the accessibility bus while xdotool drives
// it: the menu items' names and key bindings, the chart's description, the
// dialogs' modal state, the radio buttons' role and checked state, and list
// and edit boxes named by their labels. Skipped only where the session bus,
// the accessibility bus or the reader's Python bindings are missing
// (scripts/install-deps installs them with the test set).

#include "tests/app/desktop_session_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One line of the reader's output.
struct AccessibleObject {
    int depth = 0;
    std::string role;
    std::string name;
    std::string description;
    std::set<std::string> states;
    std::string keyBinding;
    std::string labelledBy;
};

std::vector<std::string> Fields(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator)) fields.push_back(field);
    if (!line.empty() && line.back() == separator) fields.emplace_back();
    return fields;
}

std::vector<AccessibleObject> ReadObjects(const std::filesystem::path& file)
{
    std::vector<AccessibleObject> objects;
    std::istringstream lines(ReadWholeFile(file));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields = Fields(line, '\t');
        if (fields.size() != 7) continue;
        AccessibleObject object;
        object.depth = std::stoi(fields[0]);
        object.role = fields[1];
        object.name = fields[2];
        object.description = fields[3];
        for (const std::string& state : Fields(fields[4], ',')) object.states.insert(state);
        object.keyBinding = fields[5];
        object.labelledBy = fields[6];
        objects.push_back(object);
    }
    return objects;
}

// The first object of the role and name (a button's blanks apart: the
// template says "Thin ").
std::optional<AccessibleObject> Find(const std::vector<AccessibleObject>& objects, const std::string& role,
                                     const std::string& name)
{
    const auto trimmed = [](std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    };
    const auto found = std::ranges::find_if(
        objects, [&](const AccessibleObject& o) { return o.role == role && trimmed(o.name) == name; });
    if (found == objects.end()) return std::nullopt;
    return *found;
}

bool ReaderInstalled()
{
    // The session bus starts the accessibility bus by this service file.
    return ProgramInstalled("dbus-run-session") &&
           std::filesystem::exists("/usr/share/dbus-1/services/org.a11y.Bus.service") &&
           RunShell("/usr/bin/python3 -c 'import gi; gi.require_version(\"Atspi\", \"2.0\"); "
                    "from gi.repository import Atspi' >/dev/null 2>&1") == 0;
}

class DesktopAccessibility : public DesktopSession {
protected:
    void SetUp() override
    {
        DesktopSession::SetUp();
        if (IsSkipped()) return;
        if (!ReaderInstalled())
            GTEST_SKIP() << "dbus-run-session, at-spi2-core or the Atspi Python bindings (gir1.2-atspi-2.0) are not installed";
    }

    // The scenario on a session bus of its own; `read FILE REGEX...` saves
    // a reading of the program's objects once each REGEX matches a line.
    bool RunOnAccessibilityBus(const std::string& scenario)
    {
        return Run("READER=" + ShellQuoted(ACCESSIBILITY_READER) +
                       "\n"
                       "unset AT_SPI_BUS_ADDRESS\n"
                       // Qt offers its objects on the bus whether or not a
                       // screen reader asked for them.
                       "export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1\n"
                       "read_objects() {\n"
                       "  local file=$1; shift\n"
                       "  local until=()\n"
                       "  for pattern in \"$@\"; do until+=(--until \"$pattern\"); done\n"
                       "  /usr/bin/python3 \"$READER\" --pid \"$program\" --timeout 60 \"${until[@]}\" >\"$file\"\n"
                       "}\n" +
                       scenario,
                   "dbus-run-session --");
    }
};

// From an empty window through the Open dialog to a loaded file and the
// line and point options: every reading is taken once the program shows
// what is read (a deadline, no pauses).
TEST_F(DesktopAccessibility, AScreenReaderHearsNamesRolesAndStatesOffTheBus)
{
    ASSERT_TRUE(RunOnAccessibilityBus(R"(
start_program
read_objects empty.txt '\tchart\tChart\tNo data file loaded\t' '\tmenu item\tExit\t'
keys alt+f o
wait_dialog 'Open '
read_objects open.txt '\tdialog\tOpen \t[^\t]*\t[^\t]*\bmodal\b' '\tlist\tFiles in '
type_text sales.dat
keys Return
wait_gone 'Open '
wait_active "$main"
read_objects loaded.txt '\tchart\tChart\tBar chart, 6 columns, 24 rows\t'
keys ctrl+l ctrl+o
wait_dialog 'Line Chart Options'
read_objects line.txt '\tdialog\tLine Chart Options\t[^\t]*\t[^\t]*\bmodal\b' '\tradio button\tHair Line\t'
# The first tab stop is the list; three Tabs on the first radio button, and
# Down checks the next one.
keys Tab Tab Tab Down
read_objects thin.txt '\tradio button\tThin ?\t[^\t]*\t[^\t]*\bchecked\b'
keys Escape
wait_gone 'Line Chart Options'
wait_active "$main"
keys ctrl+p ctrl+o
wait_dialog 'Point Chart Options'
read_objects point.txt '\tdialog\tPoint Chart Options\t' '\tradio button\tVery Large\t'
keys Escape
wait_gone 'Point Chart Options'
)")) << Log();

    // The menu: each item named by its text alone, the accelerator it shows
    // as its key binding, else its mnemonic.
    const std::vector<AccessibleObject> empty = ReadObjects(File("empty.txt"));
    struct MenuCase {
        const char* name;
        const char* keyBinding;
    };
    const MenuCase menuCases[] = {
        {"Exit", "Ctrl+Q"},
        {"Print...", "Ctrl+Shift+P"},
        {"Chart Options...", "Ctrl+O"},
        {"All columns", "Ctrl+A"},
        {"Help", "F1"},
        {"Others Schemes...", "Ctrl+C"},  // set off by blanks, not a tab
        {"Open Data...", "Alt+O"},        // a tab and nothing after it
        {"Show Grid", ""},                // neither
    };
    for (const MenuCase& c : menuCases) {
        SCOPED_TRACE(c.name);
        // "Help" is a title (no binding) and an item (F1).
        std::vector<std::string> bindings;
        for (const AccessibleObject& object : empty)
            if (object.role == "menu item" && object.name == c.name) bindings.push_back(object.keyBinding);
        EXPECT_NE(std::ranges::find(bindings, c.keyBinding), bindings.end()) << testing::PrintToString(bindings);
    }
    int items = 0;
    for (const AccessibleObject& object : empty) {
        if (object.role != "menu item") continue;
        ++items;
        EXPECT_EQ(object.name.find_first_of("&\\"), std::string::npos) << object.name;
        EXPECT_FALSE(object.name.empty() || object.name.front() == ' ' || object.name.back() == ' ') << object.name;
    }
    EXPECT_GT(items, 20);
    const std::optional<AccessibleObject> frame = Find(empty, "frame", "Vantrel!");
    ASSERT_TRUE(frame.has_value());
    EXPECT_FALSE(frame->states.contains("modal"));

    // The Open dialog: modal; its file list named by "Files in" and the
    // folder it lists, the edit box by its label (and related to it: Qt
    // relates no list to its label).
    const std::vector<AccessibleObject> open = ReadObjects(File("open.txt"));
    const std::optional<AccessibleObject> list = Find(open, "list", "Files in " + folder_.path().string());
    EXPECT_TRUE(list.has_value());
    const std::optional<AccessibleObject> edit = Find(open, "text", "Filename:");
    ASSERT_TRUE(edit.has_value());
    EXPECT_EQ(edit->labelledBy, "Filename:");

    // The options dialogs' radio buttons: their role, and one checked (the
    // column's setting; after Down, the second).
    struct RadioCase {
        const char* reading;
        std::vector<std::string> buttons;
        const char* checked;  // nullptr: any one
        const char* listName;
    };
    const RadioCase radioCases[] = {
        {"line.txt", {"Hair Line", "Thin", "Thick", "Very Thick"}, nullptr, "Line Type:"},
        {"thin.txt", {"Hair Line", "Thin", "Thick", "Very Thick"}, "Thin", "Line Type:"},
        {"point.txt", {"Tiny", "Small", "Large", "Very Large"}, nullptr, "Point Type:"},
    };
    for (const RadioCase& c : radioCases) {
        SCOPED_TRACE(c.reading);
        const std::vector<AccessibleObject> objects = ReadObjects(File(c.reading));
        std::vector<std::string> checked;
        for (const std::string& button : c.buttons) {
            const std::optional<AccessibleObject> radio = Find(objects, "radio button", button);
            ASSERT_TRUE(radio.has_value()) << button;
            if (radio->states.contains("checked")) checked.push_back(button);
        }
        ASSERT_EQ(checked.size(), 1u) << testing::PrintToString(checked);
        if (c.checked) {
            EXPECT_EQ(checked.front(), c.checked);
        }
        EXPECT_FALSE(Find(objects, "check box", c.buttons.front()).has_value());
        EXPECT_TRUE(Find(objects, "list", c.listName).has_value());
    }
    const std::optional<AccessibleObject> dialog = Find(ReadObjects(File("point.txt")), "dialog", "Point Chart Options");
    ASSERT_TRUE(dialog.has_value());
    EXPECT_TRUE(dialog->states.contains("modal"));
}

}  // namespace
