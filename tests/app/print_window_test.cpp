// Printing from the main window: the print dialog, the job on the PDF
// driver with its abort dialog, Cancel, the grey window while printing, the
// commands dropped meanwhile, and the messages of a missing printer.

#include "document/document.h"
#include "app/print_window.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_controls.h"
#include "platform/user/message_queue.h"
#include "platform/user/qt_user_bridge.h"
#include "platform/user/window.h"
#include "print/print_job.h"
#include "tests/app/window_program_fixture.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

namespace {

namespace fs = std::filesystem;

constexpr QRgb kLightGrey = qRgb(192, 192, 192);

class PrintWindowTest : public WindowProgramTest {
protected:
    // The hook outlives a test, and the functions given to OnPrintDialog often refer to a test's
    // local variables, so it must not stay set.
    void TearDown() override
    {
        SetModalDialogHook({});
        WindowProgramTest::TearDown();
    }

    void StartWithChart()
    {
        Start({WriteDataFile("four.dat", 4, 30)});
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(layout.columnCount, 4);
    }

    // The device entry has the form name,driver,port, and here the port is the path of the file to
    // write. Tests that do not call this run without a printer.
    void UsePdfPrinter() { config_.WriteSettings("[windows]\ndevice=PDF file,PDF," + pdf_.string() + "\n", "win.ini"); }

    // The print dialog, when it opens, gets this done to it.
    void OnPrintDialog(std::function<void(HWND)> fill)
    {
        SetModalDialogHook([fill = std::move(fill)](HWND dialog) { fill(dialog); });
    }
    // Posted, not sent: the hook returns first, and the dialog handles the button in its own
    // message loop.
    static void Press(HWND dialog, uint16_t button) { PostMessage(dialog, WM_COMMAND, button, 0); }

    // Calls sample every time Qt gets to run while the job draws.
    void WhilePrinting(std::function<void()> sample)
    {
        // With interval 0 the timer fires whenever Qt's event loop gets to run. Times without an
        // abort dialog are not counted, and samples_ rises before the call, so the first sample
        // sees 1. Samples refer to the test's local variables, so a test stops the timer once its
        // job is over.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, sample = std::move(sample)] {
            if (abortDialog) {
                ++samples_;
                sample();
            }
        });
        timer_.start();
    }

    // Compared before and after a job: the job may use the layout for its page but has to put the
    // window's rectangle back.
    RECT PlotRectangle() const { return RECT{layout.left, layout.top, layout.right, layout.bottom}; }

    // files_ belongs to the base class, so it exists before this initializer uses it.
    fs::path pdf_ = files_.path() / "chart.pdf";
    QTimer timer_;
    int samples_ = 0;
};

struct TypedScale {
    const char* typed;
    int16_t stored;
};

// GoogleTest finds this by name in the type's namespace and uses it to show the parameter when a
// case fails.
void PrintTo(const TypedScale& scale, std::ostream* out) { *out << '"' << scale.typed << "\" -> " << scale.stored; }

class PrintScaleTest : public PrintWindowTest, public testing::WithParamInterface<TypedScale> {};

TEST_P(PrintScaleTest, OkStoresTheTypedScaleWithinFiveToAHundred)
{
    Start();  // no printer: the job ends at once with its message
    OnPrintDialog([](HWND dialog) {
        // 115 is the edit for the scale and 105 the OK button. Command 180 below opens the dialog,
        // and OK stores the values before the job looks for a printer.
        SetDlgItemText(dialog, 115, GetParam().typed);
        Press(dialog, 105);
    });
    Command(180);
    EXPECT_EQ(printScalePercent, GetParam().stored);
    EXPECT_EQ(printCentered, 1);
}

// Reading skips leading blanks and stops at the first character that is no digit, so " \t42%"
// gives 42. No number counts as 0 and is raised to 5. The value is cut to 16 bits before the
// limits apply: 65536 becomes 0 and then 5, while 65636 becomes 100.
INSTANTIATE_TEST_SUITE_P(Typed, PrintScaleTest,
                         testing::Values(TypedScale{"2", 5}, TypedScale{"250", 100}, TypedScale{"", 5},
                                         TypedScale{"abc", 5}, TypedScale{"65536", 5}, TypedScale{" \t42%", 42},
                                         TypedScale{"-7", 5}, TypedScale{"65636", 100}, TypedScale{"100", 100}));

TEST_F(PrintWindowTest, TheDialogShowsTheCurrentOptionsAndCancelKeepsThem)
{
    Start();
    std::string shownScale;
    // 9 is neither checked nor unchecked, so a dialog that never opened cannot pass.
    uint16_t shownCentre = 9;
    std::string caption;
    OnPrintDialog([&](HWND dialog) {
        std::array<char, 60> text{};
        GetDlgItemText(dialog, 115, text);
        shownScale = text.data();
        shownCentre = IsDlgButtonChecked(dialog, 147);
        caption = WindowWidget(dialog)->windowTitle().toStdString();
        // Changes both options and then leaves with 109, Cancel, so the old values of 95 and
        // centered must survive a real edit.
        SetDlgItemText(dialog, 115, "50");
        CheckDlgButton(dialog, 147, BST_UNCHECKED);
        Press(dialog, 109);
    });
    Command(180);
    EXPECT_EQ(shownScale, "95");
    EXPECT_EQ(shownCentre, BST_CHECKED);
    EXPECT_EQ(caption, "Print");
    EXPECT_EQ(printScalePercent, 95);
    EXPECT_EQ(printCentered, 1);
    EXPECT_TRUE(boxes_.empty()) << "a cancelled dialog runs no job";
}

TEST_F(PrintWindowTest, UncheckingCenterOnPageIsKeptForTheRestOfTheRunEvenWhenTheJobFails)
{
    Start();
    OnPrintDialog([](HWND dialog) {
        SetDlgItemText(dialog, 115, "60");
        CheckDlgButton(dialog, 147, BST_UNCHECKED);
        Press(dialog, 105);
    });
    // There is no printer, so this job fails after OK has stored the options. The second dialog
    // must still show them.
    Command(180);
    EXPECT_EQ(printCentered, 0);
    EXPECT_EQ(printScalePercent, 60);
    std::string shownScale;
    uint16_t shownCentre = 9;
    OnPrintDialog([&](HWND dialog) {
        std::array<char, 60> text{};
        GetDlgItemText(dialog, 115, text);
        shownScale = text.data();
        shownCentre = IsDlgButtonChecked(dialog, 147);
        Press(dialog, 109);
    });
    Command(180);
    EXPECT_EQ(shownScale, "60");
    EXPECT_EQ(shownCentre, BST_UNCHECKED);
}

TEST_F(PrintWindowTest, WithoutAPrinterTheJobSaysSoAndLeavesTheLayout)
{
    StartWithChart();
    const RECT before = PlotRectangle();
    OnPrintDialog([](HWND dialog) { Press(dialog, 105); });
    Command(180);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text,
              "Failed to setup printer.\nCheck Control Panel to be sure that you\nhave a printer installed and activated.\n");
    EXPECT_EQ(boxes_[0].caption, "Vantrel!");
    EXPECT_EQ(boxes_[0].type, MB_ICONINFORMATION);
    EXPECT_EQ(PlotRectangle(), before);
    EXPECT_EQ(printing, 0);
    EXPECT_FALSE(abortDialog);
}

TEST_F(PrintWindowTest, PrinterSetupWithoutAUsablePrinterSaysNoPrintersInstalled)
{
    Start();
    // No entry at all, a name without driver and port, and a complete entry whose driver the
    // program cannot use all have to give the same message.
    for (const std::string entry : {"", "LaserJet", "LaserJet,HPPCL,LPT1:"}) {
        if (!entry.empty()) config_.WriteSettings("[windows]\ndevice=" + entry + "\n", "win.ini");
        boxes_.clear();
        Command(280);
        ASSERT_EQ(boxes_.size(), 1u) << entry;
        EXPECT_EQ(boxes_[0].text, "No printers installed.\nUse the control panel to install a printer driver");
        EXPECT_EQ(boxes_[0].caption, "Vantrel!");
        EXPECT_EQ(boxes_[0].type, MB_ICONERROR);
    }
}

// Writes down the text a label shows each time it is painted.
class PaintedTexts final : public QObject {
public:
    // Runs before the label handles the event, so it notes the text about to be painted. Returning
    // false lets the painting go on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (const auto* label = qobject_cast<const QLabel*>(watched)) texts.push_back(label->text().toStdString());
        return false;
    }
    std::vector<std::string> texts;
};

TEST_F(PrintWindowTest, ThePdfPrinterPrintsWithProgressWhileTheWindowIsGrey)
{
    StartWithChart();
    UsePdfPrinter();
    // Converted to a fixed format, so that the comparison at the end is about pixels and not about
    // how the image is stored.
    const QImage chart = Shown().convertToFormat(QImage::Format_RGB32);
    const RECT before = PlotRectangle();
    std::vector<std::string> progress;
    bool alwaysGrey = true;
    std::string abortCaption, printingLabel;
    bool abortVisible = false;
    // A vector page may print faster than the samples come: the progress
    // control's paints see every text it shows.
    PaintedTexts painted;
    WhilePrinting([&] {
        // The abort dialog exists only during the job, so the first sample is the earliest chance
        // to watch its progress control.
        if (samples_ == 1) WindowWidget(GetDlgItem(abortDialog, 103))->installEventFilter(&painted);
        std::array<char, 60> text{};
        GetDlgItemText(abortDialog, 103, text);
        // Samples come more often than the text changes, so only a new text is noted.
        if (progress.empty() || progress.back() != text.data()) progress.emplace_back(text.data());
        GetDlgItemText(abortDialog, 101, text);
        printingLabel = text.data();
        abortCaption = WindowWidget(abortDialog)->windowTitle().toStdString();
        abortVisible = WindowWidget(abortDialog)->isVisible();
        const QImage shown = Shown();
        // Two opposite corners and the middle of the 640 x 480 picture. One sample that is not
        // grey makes the result false for good.
        alwaysGrey = alwaysGrey && shown.pixel(0, 0) == kLightGrey && shown.pixel(320, 240) == kLightGrey &&
                     shown.pixel(639, 479) == kLightGrey;
        EXPECT_EQ(printing, 1);
        // A command sent now, while the job still has bands to draw, is dropped.
        if (samples_ == 1) PostMessage(mainWindow, WM_COMMAND, 260, 0);
    });
    OnPrintDialog([](HWND dialog) { Press(dialog, 105); });
    Command(180);
    timer_.stop();

    EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
    std::ifstream printed(pdf_, std::ios::binary);
    std::string head(5, '\0');
    printed.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    ASSERT_GT(samples_, 0) << "the job never let the program's windows run";
    EXPECT_TRUE(alwaysGrey);
    EXPECT_EQ(abortCaption, "Vantrel!");
    EXPECT_EQ(printingLabel, "Printing...");
    EXPECT_TRUE(abortVisible);
    // The control may be empty before the first progress is set; otherwise it shows one to three
    // digits and the fixed words.
    const QRegularExpression percent("^(|[0-9]{1,3}% complete)$");
    bool someProgress = false;
    progress.insert(progress.end(), painted.texts.begin(), painted.texts.end());
    for (const std::string& text : progress) {
        EXPECT_TRUE(percent.match(QString::fromStdString(text)).hasMatch()) << text;
        someProgress = someProgress || !text.empty();
    }
    EXPECT_TRUE(someProgress) << "no progress shown";
    EXPECT_EQ(gridOptions.showGrid, 1) << "Show Grid ran during the job";

    EXPECT_EQ(printing, 0);
    EXPECT_FALSE(abortDialog);
    EXPECT_EQ(PlotRectangle(), before);
    // The repaint after the job is still waiting in the queue and has to run before the picture is
    // compared.
    RunPendingMessages();
    EXPECT_EQ(Shown().convertToFormat(QImage::Format_RGB32), chart) << "the chart is not painted again after the job";
}

TEST_F(PrintWindowTest, EveryProgressTextIsPaintedAsSoonAsItIsSet)
{
    StartWithChart();
    UsePdfPrinter();
    PaintedTexts painted;
    std::vector<std::string> set;
    WhilePrinting([&] {
        QWidget* progress = WindowWidget(GetDlgItem(abortDialog, 103));
        ASSERT_NE(progress, nullptr);
        if (samples_ == 1) progress->installEventFilter(&painted);
        std::array<char, 60> text{};
        GetDlgItemText(abortDialog, 103, text);
        // The empty text is left out, since it is no progress and need not appear among the
        // paints.
        if (text[0] != '\0' && (set.empty() || set.back() != text.data())) set.emplace_back(text.data());
    });
    OnPrintDialog([](HWND dialog) { Press(dialog, 105); });
    Command(180);
    timer_.stop();
    EXPECT_TRUE(boxes_.empty());
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(painted.texts.empty());
    // The last text comes just before the job ends: only a paint at once shows it.
    EXPECT_EQ(painted.texts.back(), "100% complete");
    for (const std::string& text : set)
        EXPECT_NE(std::find(painted.texts.begin(), painted.texts.end(), text), painted.texts.end()) << text;
}

enum class CancelBy { CancelButton, EnterKey };

class PrintCancelTest : public PrintWindowTest, public testing::WithParamInterface<CancelBy> {};

TEST_P(PrintCancelTest, CancelInTheAbortDialogStopsTheJobWithItsMessage)
{
    StartWithChart();
    UsePdfPrinter();
    const RECT before = PlotRectangle();
    WhilePrinting([&] {
        // Cancels once, on the first sample; the later ones only let the job run to its end.
        if (samples_ != 1) return;
        if (GetParam() == CancelBy::CancelButton) {
            // The button is clicked through Qt, while the other way posts the Enter key to the
            // dialog as a message. Both must end in the same cancelled job.
            auto* button = qobject_cast<QPushButton*>(WindowWidget(GetDlgItem(abortDialog, 105)));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), "Cancel");
            button->click();
        } else {
            PostMessage(abortDialog, WM_KEYDOWN, VK_RETURN, 0);
        }
    });
    OnPrintDialog([](HWND dialog) { Press(dialog, 105); });
    Command(180);
    timer_.stop();

    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Print cancelled.\n");
    EXPECT_EQ(boxes_[0].type, MB_ICONINFORMATION);
    EXPECT_FALSE(fs::exists(pdf_)) << "a cancelled job wrote its page";
    EXPECT_EQ(printing, 0);
    EXPECT_FALSE(abortDialog);
    EXPECT_EQ(PlotRectangle(), before);
}

INSTANTIATE_TEST_SUITE_P(Ways, PrintCancelTest, testing::Values(CancelBy::CancelButton, CancelBy::EnterKey));

TEST_F(PrintWindowTest, ClosingTheWindowDuringTheJobCancelsItAndClosesAfterwards)
{
    StartWithChart();
    UsePdfPrinter();
    bool windowLived = true;
    WhilePrinting([&] {
        // The close arrives in the middle of the job. It has to cancel the job first, and the
        // window may go only when the drawing code no longer needs it.
        if (samples_ == 1) PostMessage(mainWindow, WM_CLOSE, 0, 0);
        windowLived = windowLived && IsWindow(mainWindow);
    });
    OnPrintDialog([](HWND dialog) { Press(dialog, 105); });
    // Posted so that RunPendingMessages runs the job and the close after it, and its result tells
    // whether the program was asked to quit.
    PostMessage(mainWindow, WM_COMMAND, 180, 0);
    const bool quit = RunPendingMessages();
    timer_.stop();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Print cancelled.\n");
    // At least one sample came after the close was posted; otherwise windowLived would prove
    // nothing.
    EXPECT_GT(samples_, 1);
    EXPECT_TRUE(windowLived) << "the window went while the job drew its columns";
    EXPECT_FALSE(IsWindow(mainWindow)) << "the close did not come after the job";
    EXPECT_TRUE(quit);
}

TEST_F(PrintWindowTest, AResizeDuringTheJobLeavesThePlotRectangleToTheJob)
{
    StartWithChart();
    UsePdfPrinter();
    const RECT before = PlotRectangle();
    WhilePrinting([&] {
        if (samples_ != 1) return;
        QWidget* frame = WindowWidget(mainWindow);
        // Resizes the Qt widget itself, as a user dragging the frame would. The new size must not
        // reach the layout while the job is using it, nor replace the rectangle that the job puts
        // back.
        frame->resize(400, frame->height() - 100);
    });
    OnPrintDialog([](HWND dialog) { Press(dialog, 105); });
    Command(180);
    timer_.stop();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(PlotRectangle(), before) << "the window's rectangle of before the job";
}

}  // namespace
