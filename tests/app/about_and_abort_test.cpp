// The About window, and a key press that cuts a long paint short.

#include "chart/render_chart.h"
#include "document/document.h"
#include "data/open_data_file.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/qt_bridge.h"
#include "platform/user/accelerator.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/qt_user_bridge.h"
#include "platform/user/resource_loading.h"
#include "platform/user/window.h"
#include "render/draw_context.h"
#include "tests/app/window_program_fixture.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

TEST_F(WindowProgramTest, EachAboutCommandOpensOneMoreWindowShowingTheTitle)
{
    Start();
    ClickMenuItem(5, 3);
    const HWND first = aboutWindow;
    Command(150);
    const HWND second = aboutWindow;
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(IsWindow(first));

    POINT origin{0, 0};
    ClientToScreen(mainWindow, &origin);
    for (HWND about : {first, second}) {
        const POINT at = GetWindowOrigin(about);
        EXPECT_EQ(at.x, origin.x + 20);
        EXPECT_EQ(at.y, origin.y + 40);
        EXPECT_EQ(WindowWidget(about)->windowTitle(), "About Vantrel...");
        RECT client;
        GetClientRect(about, &client);
        EXPECT_EQ(client, (RECT{0, 0, 280, 243}));
        const HBITMAP title = LoadBitmap(HINSTANCE{}, "BMP_TITLE");
        EXPECT_EQ(WindowBackBuffer(about), GetBitmapImage(title));
        DeleteObject(title);
    }
    // Closing one leaves the other and the main window.
    WindowWidget(first)->close();
    EXPECT_FALSE(RunPendingMessages());
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(second));
}

// What RenderChart draws into an image of the client area's size.
QImage Rendered(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    const HDC saved = DrawContext.hdc;
    DrawContext.hdc = CreateImageDC(&image);
    RenderChart(layout, gridOptions, columns,
                RECT{0, 0, static_cast<int16_t>(size.width()), static_cast<int16_t>(size.height())});
    DeleteDC(DrawContext.hdc);
    DrawContext.hdc = saved;
    DrawContext.abortDrawing = 0;
    return image;
}

TEST_F(WindowProgramTest, AKeyPressDuringAPaintStopsTheDrawingAndIsThenHandled)
{
    Start({WriteDataFile("long.dat", 4, 2000)});
    const QSize size = Shown().size();
    const QImage fullBars = Rendered(size);
    const int16_t columnCount = layout.columnCount;
    layout.columnCount = 0;
    const QImage backgroundsOnly = Rendered(size);  // backgrounds, plot area, grid
    layout.columnCount = columnCount;
    ASSERT_NE(fullBars, backgroundsOnly);

    // Ctrl+L still in Qt's queue when the paint begins, as when the user
    // presses it while the chart is drawn.
    QWidget* frame = WindowWidget(mainWindow);
    QCoreApplication::postEvent(frame, new QKeyEvent(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier));
    QCoreApplication::postEvent(frame, new QKeyEvent(QEvent::KeyRelease, Qt::Key_L, Qt::ControlModifier));
    // The paint the queue hands out, before Qt has delivered the key.
    InvalidateRect(mainWindow, nullptr, false);
    MSG paint;
    paint.hwnd = mainWindow;
    paint.message = WM_PAINT;
    DispatchMessage(&paint);
    // The first row's poll saw the key: no bar is drawn, the rest is.
    EXPECT_EQ(Shown(), backgroundsOnly);
    EXPECT_EQ(DrawContext.abortDrawing, 0);  // forgotten after the paint
    EXPECT_EQ(currentKind, ChartKind::Bar);

    // The key was left in the queue and now runs its command.
    RunPendingMessages();
    EXPECT_EQ(currentKind, ChartKind::Line);
    EXPECT_EQ(columns[3].chartKind, ChartKind::Line);
    EXPECT_EQ(Shown(), Rendered(size));
}

TEST_F(WindowProgramTest, AKeyForAnotherWindowDoesNotStopThePaint)
{
    Start({WriteDataFile("long.dat", 2, 500)});
    Command(150);
    QCoreApplication::postEvent(WindowWidget(aboutWindow),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
    InvalidateRect(mainWindow, nullptr, false);
    RunPendingMessages();
    EXPECT_EQ(Shown(), Rendered(Shown().size()));
}


void PostKey(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    QCoreApplication::postEvent(widget, new QKeyEvent(type, key, modifiers, text));
}

TEST_F(WindowProgramTest, AKeyPressBehindTheReleasesOfTheAcceleratorStopsTheDrawingItStarted)
{
    Start({WriteDataFile("long.dat", 4, 2000)});
    const QSize size = Shown().size();
    const int16_t columnCount = layout.columnCount;
    layout.columnCount = 0;
    const QImage backgroundsOnly = Rendered(size);
    layout.columnCount = columnCount;

    // Ctrl+L goes down and runs its command, which asks for a paint.
    QWidget* frame = WindowWidget(mainWindow);
    PostKey(frame, QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents();
    MSG key;
    ASSERT_TRUE(PeekMessage(&key, mainWindow, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    TranslateMessage(&key);  // Ctrl+L types character 12, the accelerator
    MSG typed;
    ASSERT_TRUE(PeekMessage(&typed, mainWindow, WM_CHAR, WM_CHAR, PM_REMOVE));
    ASSERT_TRUE(TranslateAccelerator(mainWindow, accelTable, &typed));
    ASSERT_EQ(currentKind, ChartKind::Line);
    ASSERT_NE(Rendered(size), backgroundsOnly);  // what an uncut paint shows
    // Its keys come up only once the paint is drawing, and the user presses
    // another key to stop it: the press waits behind the two releases.
    PostKey(frame, QEvent::KeyRelease, Qt::Key_L, Qt::ControlModifier);
    PostKey(frame, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    PostKey(frame, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    MSG paint;
    paint.hwnd = mainWindow;
    paint.message = WM_PAINT;
    DispatchMessage(&paint);
    // The first row's poll found the press: not one row of the 2000 drawn.
    EXPECT_EQ(Shown(), backgroundsOnly);
    // The press stayed in the queue for the window.
    EXPECT_TRUE(PeekMessage(&key, mainWindow, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
    EXPECT_EQ(key.wParam, 'X');
    RunPendingMessages();
}


QAccessible::Role RoleOf(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->role(); }
QString NameOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

TEST_F(WindowProgramTest, AssistiveTechnologyLearnsEachWindowsRoleAndTheNamesOfChartAndEditBoxes)
{
    Start();
    EXPECT_EQ(RoleOf(WindowWidget(mainWindow)), QAccessible::Window);
    EXPECT_EQ(NameOf(WindowClientWidget(mainWindow)), "Chart");
    Command(150);
    EXPECT_EQ(RoleOf(WindowWidget(aboutWindow)), QAccessible::Window);

    // Each edit box is named by the static text before it.
    bool ran = false;
    SetModalDialogHook([&](HWND dialog) {
        ran = true;
        EXPECT_EQ(RoleOf(WindowWidget(dialog)), QAccessible::Dialog);
        EXPECT_EQ(NameOf(WindowWidget(GetDlgItem(dialog, 113))), "Number of Horizontal Divisions:");
        EXPECT_EQ(NameOf(WindowWidget(GetDlgItem(dialog, 114))), "Number of Vertical Divisions:");
        EndDialog(dialog, 0);
    });
    Command(250);
    SetModalDialogHook({});
    EXPECT_TRUE(ran);
}

}  // namespace
