// The point, line and bar options dialogs, driven by clicks and typing over a
// document of five columns: what they show, what OK stores into the columns
// in scope, and the previews they draw with the style routines.

#include "app/dialog_commands.h"
#include "document/document.h"
#include "bars/bar_chart.h"
#include "options/chart_options_dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/qt_user_bridge.h"
#include "platform/user/window.h"
#include "render/draw_context.h"
#include "render/line_chart.h"
#include "render/preview_line.h"
#include "render/point_chart.h"
#include "resources/dialog_ids.h"
#include "tests/options/dialog_test_support.h"

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace co = chart_options_id;
using dialog_id::Cancel;
using dialog_id::Ok;

constexpr int16_t kColumnCount = 5;
// The test with a left-over scope uses record 6, the last of these, so the count must not fall
// below seven.
constexpr int16_t kRecordsLookedAt = kColumnCount + 2;  // two records past the document

// A copy of the column fields that the dialogs can touch. Tests compare whole copies, so a dialog
// that changes a field it should leave alone is caught as well.
struct Settings {
    ChartKind kind;
    int16_t style, pointSize, lineWidth, barWidthPercent;
    friend bool operator==(const Settings&, const Settings&) = default;
    // GoogleTest prints values through this operator when a comparison fails, which turns a
    // mismatch into readable settings.
    friend std::ostream& operator<<(std::ostream& out, const Settings& s)
    {
        return out << "{kind " << static_cast<int>(s.kind) << ", style " << s.style << ", pointSize " << s.pointSize
                   << ", lineWidth " << s.lineWidth << ", barWidth " << s.barWidthPercent << "}";
    }
};

// Returns a copy, so what a test has saved does not follow later changes to the columns. The index
// is not checked.
Settings SettingsOf(int16_t c)
{
    const DataColumn& column = columns[static_cast<std::size_t>(c)];
    // The braces fill Settings by position. Four of the fields share one type, so two of them in
    // the wrong order would compile and mix up the tests.
    return {column.chartKind, column.style, column.pointSize, column.lineWidth, column.barWidthPercent};
}

// Takes seven records rather than the five loaded ones, so that a store running past the document
// shows up in the comparison.
std::vector<Settings> AllSettings()
{
    std::vector<Settings> all;
    for (int16_t c = 0; c < kRecordsLookedAt; ++c) all.push_back(SettingsOf(c));
    return all;
}

// Overwrites the five fields together. To change one of them, start from SettingsOf, as SetSize
// does.
void SetColumn(int16_t c, const Settings& s)
{
    DataColumn& column = columns[static_cast<std::size_t>(c)];
    column.chartKind = s.kind;
    column.style = s.style;
    column.pointSize = s.pointSize;
    column.lineWidth = s.lineWidth;
    column.barWidthPercent = s.barWidthPercent;
}

// Five loaded columns of one kind, each with settings of its own, and two
// records left over past the document. No value is negative.
void LoadDocument(ChartKind kind)
{
    layout.columnCount = kColumnCount;
    // A smallest value above zero keeps the bar dialog's rule for negative values out of play
    // until a test lowers it.
    layout.minValue = 1;
    layout.maxValue = 9;
    layout.valueRange = 8;
    // Column 1 gets style 1, point size -1, line width -2 and bar width 51; column 3 gets 0, -3, 0
    // and 53. The two size codes run one step apart, so a dialog that stored into the wrong one of
    // them would be noticed.
    for (int16_t c = 0; c < kRecordsLookedAt; ++c)
        SetColumn(c, {kind, static_cast<int16_t>(c % 3), static_cast<int16_t>(-(c % 4)),
                      static_cast<int16_t>(-((c + 1) % 4)), static_cast<int16_t>(50 + c)});
}

// A click whose notification is handled but whose paint is left waiting, so
// that the area it invalidated can be looked at.
void ClickLeavingThePaint(HWND dialog, uint16_t buttonId)
{
    auto* button = qobject_cast<QAbstractButton*>(WindowWidget(GetDlgItem(dialog, buttonId)));
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_NE(button, nullptr) << "button " << buttonId;
    button->click();
    // The filter lets just WM_COMMAND through. Dispatching everything would also paint the
    // preview, and ExpectOnlyInvalid would then find nothing waiting.
    MSG message;
    while (PeekMessage(&message, HWND{}, WM_COMMAND, WM_COMMAND, PM_REMOVE)) DispatchMessage(&message);
}

// The area reaches past the dialog's client area, which clips it.
void ExpectOnlyInvalid(HWND dialog, const RECT& area)
{
    RECT client;
    GetClientRect(dialog, &client);
    // Only the right and bottom edges are cut, since the areas passed in begin inside the client
    // area.
    const RECT clipped{area.left, area.top, std::min(area.right, client.right), std::min(area.bottom, client.bottom)};
    RECT waiting;
    ASSERT_TRUE(GetUpdateRect(dialog, &waiting, false)) << "nothing waits to be painted";
    // The waiting rectangle encloses whatever was invalidated, so anything outside the preview
    // would make it larger than expected.
    EXPECT_EQ(waiting, clipped);
}

// The preview strip of the point and line dialogs: white, with the red brush
// and pen selected for the style routines.
void DrawRedOnWhite(HDC dc, const std::function<void()>& drawStyle)
{
    // The style routines get no device context as an argument; they take it from this shared
    // structure, so it must be set before drawStyle runs.
    DrawContext.hdc = dc;
    SelectObject(dc, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // The null pen gives the strip no outline.
    SelectObject(dc, HPEN(GetStockObject(NULL_PEN)));
    Rectangle(dc, 10, 240, 331, 321);
    // A COLORREF holds red in its lowest byte, so 0x000000FF is pure red.
    const HBRUSH red = CreateSolidBrush(0x000000FF);
    const HPEN redPen = CreatePen(PS_SOLID, 1, 0x000000FF);
    SelectObject(dc, red);
    SelectObject(dc, redPen);
    // An empty function leaves the bare strip, which is how ExpectedEmptyStrip uses this helper.
    if (drawStyle) drawStyle();
    // The stock objects go back in first because a GDI object must not be deleted while it is
    // selected into a device context.
    SelectObject(dc, HBRUSH(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, HPEN(GetStockObject(NULL_PEN)));
    DeleteObject(red);
    DeleteObject(redPen);
}

// A row of markers at y 290, spaced by one and a half marker sizes.
QImage ExpectedPointPreview(QSize size, int16_t style, int16_t markerSize)
{
    return DrawnLikeDialog(size, [=](HDC dc) {
        DrawRedOnWhite(dc, [=] {
            // For marker size 8 the step is 4 + 8 = 12, so x runs 20, 32 and so on to 308, which
            // makes 25 markers. For size 4 the step is 6 and 50 markers fit.
            for (int x = 20; x < 320; x += markerSize / 2 + markerSize)
                DrawPointStyle(style, static_cast<int16_t>(x), 290, markerSize);
        });
    });
}

// Three segments of a line through four rows.
QImage ExpectedLinePreview(QSize size, int16_t style, int16_t thickness)
{
    return DrawnLikeDialog(size, [=](HDC dc) {
        DrawRedOnWhite(dc, [=] {
            // The expected line comes from DrawPreviewLine itself, so a match proves the style,
            // the thickness and the strip around it, not the shape of the line.
            DrawPreviewLine(style, thickness);
        });
    });
}

// Only the white strip: the preview of a list without a selection.
QImage ExpectedEmptyStrip(QSize size)
{
    return DrawnLikeDialog(size, [](HDC dc) { DrawRedOnWhite(dc, {}); });
}

// ---------------------------------------------------------------------------
// The Chart Options command: the dialog of the current chart kind, and a
// repaint of the main window only after OK.

class ChartOptionsCommand : public DialogTest {};

// Runs the command twice for each kind, once closed with Cancel and once with OK, and looks at the
// main window's update area after each run.
TEST_F(ChartOptionsCommand, OpensTheDialogOfTheCurrentKindAndRepaintsOnlyAfterOk)
{
    // The columns stay of the bar kind in all passes, so it is currentKind alone that picks the
    // dialog.
    LoadDocument(ChartKind::Bar);
    struct KindDialog {
        ChartKind kind;
        const char* caption;
    };
    for (const KindDialog kind : {KindDialog{ChartKind::Point, "Point Chart Options"},
                                  KindDialog{ChartKind::Line, "Line Chart Options"},
                                  KindDialog{ChartKind::Bar, "Bar Chart Options"}}) {
        currentKind = kind.kind;
        // The pump that starts each pass also clears the repaint left by the OK before it;
        // otherwise the next Cancel would seem to have asked for one.
        for (const uint16_t button : {Cancel, Ok}) {
            Pump();  // the main window's own paints
            std::string caption;
            // The command does not return until its dialog is closed, so the caption has to be
            // read and the button clicked from inside this hook.
            SetModalDialogHook([&](HWND dialog) {
                Pump();
                caption = WindowWidget(dialog)->windowTitle().toStdString();
                Click(dialog, button);
            });
            const RECT client{0, 0, 120, 90};
            RunChartOptionsDialog(owner_, client);
            // The hook refers to the caption and button of this pass and must not outlast them.
            SetModalDialogHook({});
            EXPECT_EQ(caption, kind.caption);
            RECT waiting;
            EXPECT_EQ(GetUpdateRect(owner_, &waiting, false), button == Ok) << kind.caption << " " << button;
        }
    }
}

// ---------------------------------------------------------------------------
// The point and line dialogs: a style list and four size buttons.

struct SizedDialog {
    const char* name;
    const char* templateName;
    DLGPROC procedure;
    ChartKind kind;
    // A pointer to a member: s.*field is pointSize for one dialog and lineWidth for the other.
    int16_t Settings::*field;                // the size code the buttons set
    std::array<uint16_t, 4> buttons;         // for the codes 0, -1, -2, -3
    std::array<int16_t, 4> previewValues;    // what the preview draws with for them
    int16_t defaultPreviewValue;             // with no button checked
    // Gives the name of a style by its index; the list is expected to show these names in index
    // order.
    const char* (*styleName)(int16_t);
    int16_t styleCount;
    QImage (*expectedPreview)(QSize, int16_t style, int16_t value);
};

// Without this GoogleTest would print the parameter as raw bytes. It is found through the type's
// namespace and so has to stay in the same one.
void PrintTo(const SizedDialog& dialog, std::ostream* out) { *out << dialog.name; }

// Filled by position. The Large button, for example, stands for code -2 and draws markers of size
// 12.
const SizedDialog kPointDialog{"Point",
                               co::kPointTemplate,
                               POINTOPTIONS,
                               ChartKind::Point,
                               &Settings::pointSize,
                               {co::Tiny, co::Small, co::Large, co::VeryLarge},
                               {4, 8, 12, 16},
                               4,
                               PointStyleName,
                               kPointStyleCount,
                               ExpectedPointPreview};
// The same codes lead to other preview values here: code -2, the Thick button, draws with
// thickness 8, where the point dialog uses 12.
const SizedDialog kLineDialog{"Line",
                              co::kLineTemplate,
                              LINEOPTIONS,
                              ChartKind::Line,
                              &Settings::lineWidth,
                              {co::HairLine, co::Thin, co::Thick, co::VeryThick},
                              {1, 5, 8, 16},
                              1,
                              LineStyleName,
                              kLineStyleCount,
                              ExpectedLinePreview};

class ChartOptionsDialog : public DialogTest {};

// Each test in this suite runs once per dialog, over a document whose columns are of that dialog's
// own kind.
class SizedStyleDialogCase : public ChartOptionsDialog, public testing::WithParamInterface<SizedDialog> {
protected:
    void SetUp() override
    {
        ChartOptionsDialog::SetUp();
        LoadDocument(GetParam().kind);
    }
    // Passes on the dialog's result, which the tests expect to be 1 after OK and 0 after Cancel or
    // the close box.
    int16_t RunSized(const std::function<void(HWND)>& script)
    {
        return Run(GetParam().templateName, GetParam().procedure, script);
    }
    void SetSize(int16_t c, int16_t code)
    {
        // Reads the whole record, changes one size code and writes it back, so the style and the
        // other size keep their values.
        Settings s = SettingsOf(c);
        s.*GetParam().field = code;
        SetColumn(c, s);
    }
    // Which of the four buttons are checked, in code order.
    static std::vector<bool> CheckedButtons(HWND dialog)
    {
        // The order follows the codes 0, -1, -2, -3, so {false, false, true, false} means that
        // code -2 is shown.
        std::vector<bool> checked;
        for (uint16_t id : GetParam().buttons) checked.push_back(Checked(dialog, id));
        return checked;
    }
};

TEST_P(SizedStyleDialogCase, AllColumnsShowsColumnZeroAndOkStoresIntoEveryLoadedColumn)
{
    const SizedDialog& kind = GetParam();
    Scope = ScopeAll;
    SetColumn(0, {kind.kind, 2, 0, 0, 50});
    // SetColumn has just cleared both size codes, so this sets the one the tested dialog edits and
    // leaves the other at 0.
    SetSize(0, -2);
    // Taken after the setup and before the dialog runs. The fields changed in this copy further
    // down are then the only differences allowed.
    std::vector<Settings> expected = AllSettings();
    EXPECT_EQ(RunSized([&](HWND dialog) {
                  std::vector<std::string> names;
                  for (int16_t n = 0; n < kind.styleCount; ++n) names.push_back(kind.styleName(n));
                  EXPECT_EQ(Rows(dialog, co::StyleList), names);
                  EXPECT_EQ(SelectedRow(dialog, co::StyleList), 2);
                  EXPECT_EQ(CheckedButtons(dialog), (std::vector<bool>{false, false, true, false}));
                  ClickRow(dialog, co::StyleList, 3);
                  // The second button stands for code -1, which is the value expected in the
                  // columns afterwards.
                  Click(dialog, kind.buttons[1]);
                  Click(dialog, Ok);
              }),
              1);
    // Stops at the loaded columns; records 5 and 6 keep their old values in the expected copy.
    for (int16_t c = 0; c < kColumnCount; ++c) {
        expected[c].style = 3;
        expected[c].*kind.field = -1;
    }
    EXPECT_EQ(AllSettings(), expected) << "the records past the document stay as they were";
}

TEST_P(SizedStyleDialogCase, OneColumnInScopeIsShownAndIsTheOnlyOneChanged)
{
    const SizedDialog& kind = GetParam();
    // A scope other than ScopeAll is a column index. Column 2 gets settings unlike those of column
    // 0, so showing the wrong column would fail.
    Scope = 2;
    SetColumn(2, {kind.kind, 1, 0, 0, 52});
    SetSize(2, -3);
    std::vector<Settings> expected = AllSettings();
    EXPECT_EQ(RunSized([&](HWND dialog) {
                  EXPECT_EQ(SelectedRow(dialog, co::StyleList), 1);
                  EXPECT_EQ(CheckedButtons(dialog), (std::vector<bool>{false, false, false, true}));
                  ClickRow(dialog, co::StyleList, 0);
                  Click(dialog, kind.buttons[0]);
                  Click(dialog, Ok);
              }),
              1);
    expected[2].style = 0;
    expected[2].*kind.field = 0;
    EXPECT_EQ(AllSettings(), expected);
}

TEST_P(SizedStyleDialogCase, ScopeLeftOverPastTheDocumentShowsItsRecordAndOkChangesNoColumn)
{
    const SizedDialog& kind = GetParam();
    // The document has columns 0 to 4, so 6 names none of them, but a record with that index still
    // exists and can be shown.
    Scope = 6;
    SetColumn(6, {kind.kind, 3, 0, 0, 56});
    SetSize(6, -1);
    const std::vector<Settings> before = AllSettings();
    // OK still closes the dialog with 1; the result alone does not tell whether anything was
    // stored.
    EXPECT_EQ(RunSized([&](HWND dialog) {
                  EXPECT_EQ(SelectedRow(dialog, co::StyleList), 3);
                  EXPECT_EQ(CheckedButtons(dialog), (std::vector<bool>{false, true, false, false}));
                  ClickRow(dialog, co::StyleList, 0);
                  Click(dialog, kind.buttons[3]);
                  Click(dialog, Ok);
              }),
              1);
    EXPECT_EQ(AllSettings(), before);
}

TEST_P(SizedStyleDialogCase, UnknownSizeCodeChecksNoButtonAndOkKeepsEverySize)
{
    const SizedDialog& kind = GetParam();
    Scope = ScopeAll;
    SetColumn(0, {kind.kind, 1, 0, 0, 50});
    // The buttons stand for 0 to -3, so 7 matches none of them.
    SetSize(0, 7);
    std::vector<Settings> expected = AllSettings();
    RunSized([&](HWND dialog) {
        EXPECT_EQ(CheckedButtons(dialog), (std::vector<bool>(4, false)));
        const QImage drawn = Drawn(dialog);
        // With no button checked the preview falls back to the default value, 4 for points and 1
        // for lines.
        EXPECT_EQ(drawn, kind.expectedPreview(drawn.size(), 1, kind.defaultPreviewValue));
        Click(dialog, Ok);
    });
    // Just the style is changed in the expected copy: column 0 keeps its 7 and the others their
    // own codes, because without a checked button there is no size to store.
    for (int16_t c = 0; c < kColumnCount; ++c) expected[c].style = 1;
    EXPECT_EQ(AllSettings(), expected) << "the style is still stored";
}

TEST_P(SizedStyleDialogCase, PreviewFollowsTheStyleAndSizeAndRepaintsOnlyItsArea)
{
    const SizedDialog& kind = GetParam();
    Scope = 0;
    SetColumn(0, {kind.kind, 0, 0, 0, 50});
    RunSized([&](HWND dialog) {
        const QImage opened = Drawn(dialog);
        EXPECT_EQ(opened, kind.expectedPreview(opened.size(), 0, kind.previewValues[0]));

        // The last style in the table differs from style 0, with which the dialog opened.
        const int16_t style = static_cast<int16_t>(kind.styleCount - 1);
        // Without the pump the paint stays in the queue, and the area it covers can be examined.
        ClickRow(dialog, co::StyleList, style, /*pump=*/false);
        ExpectOnlyInvalid(dialog, kPointLinePreviewArea);
        Pump();
        // The button for code 0 is already checked when the loop starts, and clicking it is still
        // expected to invalidate the preview.
        for (std::size_t b = 0; b < kind.buttons.size(); ++b) {
            ClickLeavingThePaint(dialog, kind.buttons[b]);
            ExpectOnlyInvalid(dialog, kPointLinePreviewArea);
            Pump();
            const QImage drawn = Drawn(dialog);
            EXPECT_EQ(drawn, kind.expectedPreview(drawn.size(), style, kind.previewValues[b])) << "button " << b;
        }
        Click(dialog, Cancel);
    });
}

// A column of another kind whose style lies past this dialog's table: the
// list opens without a selection, the preview draws no style, and OK keeps
// that style while it stores the size.
TEST_P(SizedStyleDialogCase, ShownStylePastTheTableSelectsNothingAndIsKept)
{
    const SizedDialog& kind = GetParam();
    Scope = 2;
    // The column is of the bar kind, so its style number may lie beyond the table of the dialog
    // that shows it.
    SetColumn(2, {ChartKind::Bar, 15, 0, 0, 52});
    std::vector<Settings> expected = AllSettings();
    EXPECT_EQ(RunSized([&](HWND dialog) {
                  EXPECT_EQ(SelectedRow(dialog, co::StyleList), -1);
                  Click(dialog, kind.buttons[2]);
                  const QImage drawn = Drawn(dialog);
                  EXPECT_EQ(drawn, ExpectedEmptyStrip(drawn.size()));
                  Click(dialog, Ok);
              }),
              1);
    // The expected style stays 15: with no row selected there is no style to store, and the third
    // button gives code -2.
    expected[2].*kind.field = -2;
    EXPECT_EQ(AllSettings(), expected);
}

TEST_P(SizedStyleDialogCase, CancelAndCloseStoreNothingAfterThePreviewShowedOtherSettings)
{
    const SizedDialog& kind = GetParam();
    Scope = ScopeAll;
    const std::vector<Settings> before = AllSettings();
    // Changes both the list and a button, so the dialog holds a style and a size that differ from
    // the stored ones when it is closed.
    auto change = [&](HWND dialog) {
        ClickRow(dialog, co::StyleList, 3);
        Click(dialog, kind.buttons[3]);
    };
    EXPECT_EQ(RunSized([&](HWND dialog) {
                  change(dialog);
                  Click(dialog, Cancel);
              }),
              0);
    // Closing by the title bar must end like Cancel, with 0. This run starts from the same
    // columns, since the first one stored nothing.
    EXPECT_EQ(RunSized([&](HWND dialog) {
                  change(dialog);
                  CloseBox(dialog);
              }),
              0);
    EXPECT_EQ(AllSettings(), before);
}

// The dialog's name becomes the suffix of the test names, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, SizedStyleDialogCase, testing::Values(kPointDialog, kLineDialog),
                         [](const testing::TestParamInfo<SizedDialog>& tested) { return std::string(tested.param.name); });

// The line table is longer than the point table: an index that only the
// line table has is not stored into a point column in scope, which still
// receives the width.
TEST_F(ChartOptionsDialog, LineStyleBeyondThePointTableIsNotGivenToAPointColumn)
{
    LoadDocument(ChartKind::Line);
    Scope = ScopeAll;
    // Column 3 has style 1 and point size -1; both must come through the line dialog unchanged.
    SetColumn(3, {ChartKind::Point, 1, -1, 0, 53});
    std::vector<Settings> expected = AllSettings();
    Run(co::kLineTemplate, LINEOPTIONS, [](HWND dialog) {
        // Row 7 exists in the line table but lies past the end of the point table.
        ClickRow(dialog, co::StyleList, 7);
        Click(dialog, co::Thick);
        Click(dialog, Ok);
    });
    // The style check is made per column, while the width goes to each of the five: column 3 skips
    // the style but still takes line width code -2.
    for (int16_t c = 0; c < kColumnCount; ++c) {
        if (c != 3) expected[c].style = 7;
        expected[c].lineWidth = -2;
    }
    EXPECT_EQ(AllSettings(), expected);
}

// ---------------------------------------------------------------------------
// The bar dialog: a style list, the bar width in percent and the
// negative-value rule.

constexpr int16_t kTubes = 2;
// Both constants are rows of the bar style list and also the style values stored for them. This
// one must stay past the ends of the point and line tables for the test of foreign columns to mean
// anything.
constexpr int16_t kPyramids = 12;

class BarOptionsDialog : public ChartOptionsDialog {
protected:
    void SetUp() override
    {
        ChartOptionsDialog::SetUp();
        // Gives the document a smallest value of 1, so any style may be chosen unless a test sets
        // another minimum.
        LoadDocument(ChartKind::Bar);
    }
    int16_t RunBar(const std::function<void(HWND)>& script)
    {
        return Run(co::kBarTemplate, BAROPTIONS, script);
    }
};

// A red and a green bar on one base line in a white, black-edged square.
QImage ExpectedBarPreview(QSize size, int16_t style)
{
    return DrawnLikeDialog(size, [=](HDC dc) {
        DrawContext.hdc = dc;
        // The pen goes into the shared structure for the style routine and into the device context
        // for the square drawn just below.
        DrawContext.pen = HPEN(GetStockObject(BLACK_PEN));
        SelectObject(dc, DrawContext.pen);
        SelectObject(dc, HBRUSH(GetStockObject(WHITE_BRUSH)));
        Rectangle(dc, 235, 95, 335, 195);
        auto bar = [&](COLORREF color, RECT box) {
            // DrawBarStyle receives just a style and a box, so the colour and its two shades have
            // to be in the shared structure before the call.
            DrawContext.brush = CreateSolidBrush(color);
            DrawContext.lightBrush = CreateSolidBrush(LighterShade(color));
            DrawContext.darkBrush = CreateSolidBrush(DarkerShade(color));
            SelectObject(dc, DrawContext.brush);
            DrawBarStyle(style, box.left, box.top, box.right, box.bottom);
            // Takes the coloured brush out of the device context, so that it can be deleted in the
            // loop below.
            SelectObject(dc, HBRUSH(GetStockObject(WHITE_BRUSH)));
            for (HBRUSH brush : {DrawContext.brush, DrawContext.lightBrush, DrawContext.darkBrush})
                DeleteObject(brush);
        };
        // Both boxes are 40 wide and end at y 185, the common base line. The red bar is 185 - 135
        // = 50 high and the green one 185 - 115 = 70.
        bar(0x000000FF, {240, 135, 280, 185});
        bar(0x0000FF00, {290, 115, 330, 185});
    });
}

TEST_F(BarOptionsDialog, AllColumnsShowsColumnZeroAndOkStoresStyleAndWidthIntoEveryLoadedColumn)
{
    Scope = ScopeAll;
    SetColumn(0, {ChartKind::Bar, 4, 0, 0, 80});
    std::vector<Settings> expected = AllSettings();
    EXPECT_EQ(RunBar([](HWND dialog) {
                  const std::vector<std::string> rows = Rows(dialog, co::BarStyleList);
                  // An ASSERT rather than an EXPECT, because front and back must not be called on
                  // an empty list.
                  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kBarStyleCount));
                  EXPECT_EQ(rows.front(), "Simple Bars");
                  EXPECT_EQ(rows.back(), "Hexagons");
                  EXPECT_EQ(SelectedRow(dialog, co::BarStyleList), 4);
                  EXPECT_EQ(Text(dialog, co::BarWidth), "80");
                  ClickRow(dialog, co::BarStyleList, kPyramids);
                  // The typed text must arrive in the columns as the number 65.
                  Type(dialog, co::BarWidth, "65");
                  Click(dialog, Ok);
              }),
              1);
    for (int16_t c = 0; c < kColumnCount; ++c) {
        expected[c].style = kPyramids;
        expected[c].barWidthPercent = 65;
    }
    EXPECT_EQ(AllSettings(), expected);
}

TEST_F(BarOptionsDialog, OneColumnInScopeIsShownAndIsTheOnlyOneChanged)
{
    Scope = 2;
    // The style and width differ from what LoadDocument gave the column, so the values shown can
    // come only from this record.
    SetColumn(2, {ChartKind::Bar, 9, 0, 0, 40});
    std::vector<Settings> expected = AllSettings();
    RunBar([](HWND dialog) {
        EXPECT_EQ(SelectedRow(dialog, co::BarStyleList), 9);
        EXPECT_EQ(Text(dialog, co::BarWidth), "40");
        ClickRow(dialog, co::BarStyleList, 1);
        Type(dialog, co::BarWidth, "90");
        Click(dialog, Ok);
    });
    expected[2].style = 1;
    expected[2].barWidthPercent = 90;
    EXPECT_EQ(AllSettings(), expected);
}

TEST_F(BarOptionsDialog, ChangingOnlyTheWidthStoresTheShownStyleIntoEveryColumnInScope)
{
    Scope = ScopeAll;
    SetColumn(0, {ChartKind::Bar, 5, 0, 0, 50});
    std::vector<Settings> expected = AllSettings();
    RunBar([](HWND dialog) {
        // Columns 1 to 4 start with styles 1, 2, 0 and 1. OK stores the shown style 5 over them
        // although the list was not touched, since it writes the dialog's whole state and not just
        // what was edited.
        Type(dialog, co::BarWidth, "30");
        Click(dialog, Ok);
    });
    for (int16_t c = 0; c < kColumnCount; ++c) {
        expected[c].style = 5;
        expected[c].barWidthPercent = 30;
    }
    EXPECT_EQ(AllSettings(), expected);
}

// The smallest value of the whole document decides, whichever column is in
// scope: below zero only Simple Bars may be chosen.
TEST_F(BarOptionsDialog, NegativeValuesRefuseOtherStylesUntilSimpleBarsIsChosen)
{
    // Replaces the minimum of 1 set by LoadDocument. No column data changes; the rule looks at
    // this one figure.
    layout.minValue = -0.5f;
    Scope = 2;
    std::vector<Settings> expected = AllSettings();
    EXPECT_EQ(RunBar([&](HWND dialog) {
                  ClickRow(dialog, co::BarStyleList, kTubes);
                  Type(dialog, co::BarWidth, "70");
                  // The first OK is refused: the message box is recorded in boxes_ and the dialog
                  // stays open, so the script can go on in the same run.
                  Click(dialog, Ok);
                  ASSERT_EQ(boxes_.size(), 1u);
                  EXPECT_EQ(boxes_[0].text, "Bar charts with negative values must use\nthe Simple Bars type.");
                  EXPECT_EQ(boxes_[0].caption, "Vantrel!");
                  EXPECT_EQ(boxes_[0].type, MB_OK);
                  EXPECT_TRUE(Open(dialog));
                  EXPECT_EQ(SelectedRow(dialog, co::BarStyleList), kTubes) << "the selection stays";
                  // The typed width is held back together with the style, so a refused OK does not
                  // store half of the settings.
                  EXPECT_EQ(AllSettings(), expected) << "nothing stored";

                  // The width is not typed again. The 70 from the first attempt is still in the
                  // edit box and is stored by the second OK.
                  ClickRow(dialog, co::BarStyleList, 0);
                  Click(dialog, Ok);
              }),
              1);
    // Still one box, so the second OK went through without a message.
    EXPECT_EQ(boxes_.size(), 1u);
    expected[2].style = 0;
    expected[2].barWidthPercent = 70;
    EXPECT_EQ(AllSettings(), expected);
}

TEST_F(BarOptionsDialog, ASmallestValueOfExactlyZeroAllowsEveryStyle)
{
    // The limit itself is allowed: the rule applies below zero, and 0 is not below it.
    layout.minValue = 0;
    Scope = 1;
    EXPECT_EQ(RunBar([](HWND dialog) {
                  ClickRow(dialog, co::BarStyleList, kTubes);
                  Click(dialog, Ok);
              }),
              1);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(columns[1].style, kTubes);
}

// One text for the width box, the number it is stored as, and the text the box shows when the
// dialog is opened again. The last differs from the first where the conversion changes the value.
struct TypedWidth {
    const char* name;
    const char* typed;
    int16_t stored;
    const char* shownNextTime;
};

// Shows the case by name in GoogleTest's output instead of as raw bytes.
void PrintTo(const TypedWidth& width, std::ostream* out) { *out << width.name; }

class TypedBarWidth : public BarOptionsDialog, public testing::WithParamInterface<TypedWidth> {};

// No range check and no message: the low 16 bits are stored as typed, and
// the edit box shows them unsigned.
TEST_P(TypedBarWidth, StoresTheLow16BitsAndShowsThemUnsignedNextTime)
{
    const TypedWidth width = GetParam();
    Scope = ScopeAll;
    RunBar([&](HWND dialog) {
        Type(dialog, co::BarWidth, width.typed);
        Click(dialog, Ok);
    });
    for (int16_t c = 0; c < kColumnCount; ++c) EXPECT_EQ(columns[c].barWidthPercent, width.stored) << c;
    // The second run opens on what the first one stored and confirms it without typing.
    RunBar([&](HWND dialog) {
        EXPECT_EQ(Text(dialog, co::BarWidth), width.shownNextTime);
        Click(dialog, Ok);
    });
    // For the stored -20 the box shows 65536 - 20 = 65516. Read back, the low 16 bits of 65516 are
    // -20 again, so opening the dialog and pressing OK does not alter the width.
    EXPECT_EQ(columns[0].barWidthPercent, width.stored) << "OK on the shown text stores the same width";
    EXPECT_TRUE(boxes_.empty());
}

// An empty text and one without digits both become 0, which is then shown as "0". Nothing is
// refused, not even a width above 100.
INSTANTIATE_TEST_SUITE_P(Texts, TypedBarWidth,
                         testing::Values(TypedWidth{"AboveAHundred", "150", 150, "150"},
                                         TypedWidth{"Empty", "", 0, "0"},
                                         TypedWidth{"NotANumber", "wide", 0, "0"},
                                         TypedWidth{"Negative", "-20", -20, "65516"}),
                         [](const testing::TestParamInfo<TypedWidth>& tested) { return std::string(tested.param.name); });

TEST_F(BarOptionsDialog, PreviewFollowsTheStyleAndRepaintsOnlyItsArea)
{
    Scope = 0;
    SetColumn(0, {ChartKind::Bar, 0, 0, 0, 50});
    RunBar([](HWND dialog) {
        const QImage opened = Drawn(dialog);
        EXPECT_EQ(opened, ExpectedBarPreview(opened.size(), 0));
        // The paint is left waiting so that its area can be checked before Pump carries it out.
        ClickRow(dialog, co::BarStyleList, kPyramids, /*pump=*/false);
        ExpectOnlyInvalid(dialog, kBarPreviewArea);
        Pump();
        const QImage drawn = Drawn(dialog);
        EXPECT_EQ(drawn, ExpectedBarPreview(drawn.size(), kPyramids));
        // Guards the comparison above: if both styles drew the same picture, a match would not
        // show that the preview had followed the choice.
        EXPECT_NE(drawn, opened);
        Click(dialog, Cancel);
    });
}

// The bar table is the longest: a point or line column in scope keeps its
// style when the chosen bar index is past its own table, and still gets the
// width.
TEST_F(BarOptionsDialog, BarStyleBeyondAnotherKindsTableIsNotGivenToThatColumn)
{
    Scope = ScopeAll;
    // Columns 3 and 4 become a point and a line column with styles that are valid for their own
    // kinds, among three bar columns.
    SetColumn(3, {ChartKind::Point, 1, 0, 0, 53});
    SetColumn(4, {ChartKind::Line, 9, 0, 0, 54});
    std::vector<Settings> expected = AllSettings();
    RunBar([](HWND dialog) {
        ClickRow(dialog, co::BarStyleList, kPyramids);
        Type(dialog, co::BarWidth, "25");
        Click(dialog, Ok);
    });
    for (int16_t c = 0; c < kColumnCount; ++c) {
        // Columns 0 to 2 take style 12, column 3 keeps 1 and column 4 keeps 9, while the width of
        // 25 goes to all five.
        if (c < 3) expected[c].style = kPyramids;
        expected[c].barWidthPercent = 25;
    }
    EXPECT_EQ(AllSettings(), expected);
}

TEST_F(BarOptionsDialog, CancelAndCloseStoreNothingAfterThePreviewShowedOtherStyles)
{
    Scope = ScopeAll;
    const std::vector<Settings> before = AllSettings();
    // Alters both the style and the width, so that a store of either one would show in the final
    // comparison.
    auto change = [](HWND dialog) {
        ClickRow(dialog, co::BarStyleList, kPyramids);
        Type(dialog, co::BarWidth, "10");
    };
    EXPECT_EQ(RunBar([&](HWND dialog) {
                  change(dialog);
                  Click(dialog, Cancel);
              }),
              0);
    // The close box must give the same result as Cancel, and the comparison after it covers both
    // runs.
    EXPECT_EQ(RunBar([&](HWND dialog) {
                  change(dialog);
                  CloseBox(dialog);
              }),
              0);
    EXPECT_EQ(AllSettings(), before);
}

}  // namespace
