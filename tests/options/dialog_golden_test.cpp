// Screenshots of the chart options and colour scheme dialogs with their
// previews, compared pixel for pixel with frozen images that were checked by
// eye. Each dialog opens on a fixed document and fixed settings, so that the
// list selection, the buttons and the preview are the same at every run.
//
// On a mismatch the screenshot is written to golden-actual/ in the build's
// tests folder. VANTREL_UPDATE_GOLDENS=1 writes the screenshots over the
// frozen images instead (look at them before keeping them).
//
// The texts are drawn in the font Qt picks on the offscreen platform, which
// fontconfig resolves to DejaVu Sans (fonts-dejavu-core, installed by
// scripts/install-deps); another font would change every text's pixels.

#include "document/document.h"
#include "options/chart_options_dialogs.h"
#include "options/color_scheme_dialog.h"
#include "document/color_schemes.h"
#include "platform/user/qt_user_bridge.h"
#include "resources/dialog_ids.h"
#include "tests/options/dialog_test_support.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace co = chart_options_id;

constexpr char kExpectedFont[] = "DejaVu Sans";

struct GoldenDialog {
    const char* name;  // of the image file, without ".png"
    const char* templateName;
    DLGPROC procedure;
    const char* caption;
    std::function<void()> setUp;  // the document and settings the dialog opens on
};

void PrintTo(const GoldenDialog& dialog, std::ostream* out) { *out << dialog.name; }

// Three loaded columns of one kind; column 1 is shown and its settings chosen.
void LoadColumns(ChartKind kind, int16_t style)
{
    layout.columnCount = 3;
    layout.minValue = 0;
    layout.maxValue = 10;
    layout.valueRange = 10;
    for (DataColumn& column : columns) column.chartKind = kind;
    Scope = 1;
    currentKind = kind;
    columns[1].style = style;
}

const GoldenDialog kGoldenDialogs[] = {
    {"point_options", co::kPointTemplate, POINTOPTIONS, "Point Chart Options",
     [] {
         LoadColumns(ChartKind::Point, 2);
         columns[1].pointSize = -2;  // Large
     }},
    {"line_options", co::kLineTemplate, LINEOPTIONS, "Line Chart Options",
     [] {
         LoadColumns(ChartKind::Line, 3);  // Arrow on Both Ends
         columns[1].lineWidth = -2;        // Thick
     }},
    {"bar_options", co::kBarTemplate, BAROPTIONS, "Bar Chart Options",
     [] {
         LoadColumns(ChartKind::Bar, 6);  // Stacked Spheres
         columns[1].barWidthPercent = 80;
     }},
    {"color_scheme", color_scheme_id::kTemplate, COLORSCHEMEDLG, "Select Color Scheme",
     [] {
         LoadColorSchemes(schemeCount, SchemeTable);  // the built-in schemes
         currentScheme = 2;
     }},
};

fs::path GoldenFile(const GoldenDialog& dialog) { return fs::path(VANTREL_GOLDEN_DIR) / (std::string(dialog.name) + ".png"); }

fs::path ActualFile(const GoldenDialog& dialog)
{
    return fs::path(VANTREL_GOLDEN_ACTUAL_DIR) / (std::string(dialog.name) + ".png");
}

// Where two images of one size first differ, and in how many pixels.
std::string Differences(const QImage& actual, const QImage& expected)
{
    int count = 0;
    std::string first;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && count++ == 0)
                first = std::to_string(x) + "," + std::to_string(y);
    return std::to_string(count) + " pixels differ, the first at " + first;
}

void ExpectMatchesGolden(const GoldenDialog& dialog, const QImage& shot)
{
    if (std::getenv("VANTREL_UPDATE_GOLDENS")) {
        ASSERT_TRUE(shot.save(QString::fromStdString(GoldenFile(dialog).string()))) << GoldenFile(dialog);
        return;
    }
    const QImage golden = QImage(QString::fromStdString(GoldenFile(dialog).string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << "no golden image " << GoldenFile(dialog);
    if (shot == golden) return;
    fs::create_directories(ActualFile(dialog).parent_path());
    shot.save(QString::fromStdString(ActualFile(dialog).string()));
    if (shot.size() != golden.size())
        ADD_FAILURE() << "the screenshot is " << shot.width() << "x" << shot.height() << ", the golden image "
                      << golden.width() << "x" << golden.height() << "; written to " << ActualFile(dialog);
    else
        ADD_FAILURE() << Differences(shot, golden) << "; the screenshot is written to " << ActualFile(dialog);
}

class DialogGolden : public DialogTest, public testing::WithParamInterface<GoldenDialog> {};

TEST_P(DialogGolden, ScreenshotWithItsPreviewMatchesTheFrozenImage)
{
    const GoldenDialog& golden = GetParam();
    golden.setUp();
    Run(golden.templateName, golden.procedure, [&](HWND dialog) {
        QWidget* frame = WindowWidget(dialog);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->windowTitle().toStdString(), golden.caption);
        const std::string font = QFontInfo(frame->font()).family().toStdString();
        if (font != kExpectedFont)
            ADD_FAILURE() << "the dialog's texts are drawn in " << font << ", the frozen images in " << kExpectedFont
                          << " (scripts/install-deps installs it)";
        else
            ExpectMatchesGolden(golden, frame->grab().toImage().convertToFormat(QImage::Format_RGB32));
        Click(dialog, dialog_id::Cancel);
    });
}

// A dark desktop theme gives the application a palette of light texts on
// dark grey; the dialogs keep their own classic colours and look exactly as
// frozen.
QPalette DarkDesktopPalette()
{
    QPalette dark(QColor(240, 240, 240), QColor(50, 50, 50), QColor(75, 75, 75), QColor(33, 33, 33),
                  QColor(38, 38, 38), QColor(240, 240, 240), QColor(36, 36, 36));
    dark.setBrush(QPalette::ButtonText, QColor(240, 240, 240));
    return dark;
}

TEST_P(DialogGolden, UnderADarkDesktopThemeLooksAsFrozen)
{
    const QPalette desktop = QApplication::palette();
    QApplication::setPalette(DarkDesktopPalette());
    const GoldenDialog& golden = GetParam();
    golden.setUp();
    Run(golden.templateName, golden.procedure, [&](HWND dialog) {
        ExpectMatchesGolden(golden, WindowWidget(dialog)->grab().toImage().convertToFormat(QImage::Format_RGB32));
        Click(dialog, dialog_id::Cancel);
    });
    QApplication::setPalette(desktop);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogGolden, testing::ValuesIn(kGoldenDialogs),
                         [](const testing::TestParamInfo<GoldenDialog>& tested) { return std::string(tested.param.name); });

}  // namespace
