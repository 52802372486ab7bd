#include "app/main_window.h"

#include "app/chart_description.h"
#include "app/command_ids.h"
#include "app/commands.h"
#include "chart/render_chart.h"
#include "document/document.h"
#include "app/about_window.h"
#include "app/empty_state.h"
#include "app/follow_file.h"
#include "app/readout_tip.h"
#include "app/scheme_menu.h"
#include "app/startup.h"
#include "app/window_globals.h"
#include "data/loader.h"
#include "data/open_data_file.h"
#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/private_profile.h"
#include "platform/user/accelerator.h"
#include "platform/user/dropped_files.h"
#include "platform/user/help.h"
#include "platform/user/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/resource_loading.h"
#include "platform/user/window.h"
#include "render/draw_context.h"
#include "render/poll_for_abort.h"
#include "resources/menus.h"

namespace {

// The key-press abort: a key press for the main window waiting anywhere in
// the queue (it stays there and is handled once the drawing is over). Only
// key presses are looked for: the releases of the keys that started the
// drawing (an accelerator's) reach the queue after the drawing has begun,
// and a press queued behind them must still stop it.
bool MainWindowKeyPressWaiting()
{
    MSG message;
    return PeekMessage(&message, mainWindow, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) && message.hwnd == mainWindow;
}

void HandleCreate(HWND window, const RECT& client)
{
    // The same start as the batch commands', so both draw the same chart.
    SetPlotRectangle(layout, client.right, client.bottom);
    SetWindowCreationDefaults();
    if (LoadStartupSettings() != 0)
        // mainWindow is still 0 here: the box has no owner.
        MessageBox(mainWindow,
                   "An invalid color scheme value was detected.\n Some colors may not have\nbeen loaded properly.",
                   kAppCaption, MB_ICONINFORMATION);
    if (!settingsFileProblem.empty())
        MessageBox(mainWindow, SettingsProblemMessage().c_str(), kAppCaption, MB_ICONINFORMATION);
    BuildSchemeMenu(GetMenu(window));
    DrawMenuBar(window);
    SetClientAccessibleName(window, "Chart", ClientContent::Chart);
    StartValueReadout(window);
}

// While a print job runs the window shows plain grey and no chart.
void PaintWhilePrinting(HWND window, const RECT& client)
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    if (!dc) return;
    const HPEN previousPen = SelectObject(dc, HPEN(GetStockObject(NULL_PEN)));
    const HBRUSH previousBrush = SelectObject(dc, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    Rectangle(dc, client.left, client.top, static_cast<int16_t>(client.right + 1),
              static_cast<int16_t>(client.bottom + 1));
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    EndPaint(window, &paint);
}

void HandlePaint(HWND window, const RECT& client)
{
    // Whatever changed what the window shows (a file loaded or followed, a
    // kind chosen) paints it: the screen reader's description follows.
    SetClientAccessibleDescription(window, DescribeChart(layout, columns).c_str());
    if (printing) {
        PaintWhilePrinting(window, client);
        return;
    }
    // A paint asked for while one is drawing waits: the area stays invalid.
    if (painting) return;
    painting = 1;
    PAINTSTRUCT paint;
    DrawContext.hdc = BeginPaint(window, &paint);
    if (DrawContext.hdc) {
        if (layout.columnCount > 0)
            RenderChart(layout, gridOptions, columns, client);
        else
            PaintEmptyState(client);
        EndPaint(window, &paint);
    }
    // A key press that cut this drawing short is forgotten now.
    DrawContext.abortDrawing = 0;
    painting = 0;
}

// Files dropped on the window load as those of the command line do, left
// to right, the last that loads staying; none while a paint or a print job
// is under way.
void OpenDroppedFiles(HWND window, WPARAM drop)
{
    if (!printing && !painting && DragQueryFileCount(drop) > 0) {
        for (uint16_t i = 0; i < DragQueryFileCount(drop); ++i) OpenDataFile(window, DragQueryFile(drop, i));
        FollowNewlyLoadedFile(window);  // as after the open dialog
    }
    DragFinish(drop);
}

}  // namespace

LRESULT MAINWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (HandleValueReadout(window, message, lParam)) return 0;
    const HMENU menu = GetMenu(window);
    RECT client;
    GetClientRect(window, &client);
    // Chart Options and Print need a document: without one they are grayed.
    const uint16_t needsDocument = layout.columnCount > 0 ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(menu, command::ChartOptions, needsDocument);
    EnableMenuItem(menu, command::Print, needsDocument);

    switch (message) {
    case WM_CREATE: HandleCreate(window, client); return 0;
    case WM_SIZE:
        // While a print job runs, the plot rectangle is the job's.
        if (!printing) SetPlotRectangle(layout, client.right, client.bottom);
        return 0;
    case WM_PAINT: HandlePaint(window, client); return 0;
    case kDataFileChangedMessage: HandleDataFileChanged(window); return 0;
    case WM_KEYUP:
        if (wParam == VK_F1) WinHelp(window, "vantrel.hlp", HELP_INDEX, 0);
        return 0;
    case WM_COMMAND:
        if (!printing && !painting) DispatchCommand(window, wParam);
        return 0;
    case WM_DROPFILES: OpenDroppedFiles(window, wParam); return 0;
    case WM_DESTROY:
        StopFollowing(window);
        WinHelp(window, "chart.hlp", HELP_QUIT, 0);
        FreeColumns(layout, columns);
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

bool RegisterWindowClasses(HINSTANCE instance)
{
    WNDCLASS mainClass;
    mainClass.style = CS_HREDRAW | CS_VREDRAW;
    mainClass.lpfnWndProc = MAINWNDPROC;
    mainClass.hInstance = instance;
    mainClass.hIcon = LoadIcon(instance, "CHART_ICON");
    mainClass.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    mainClass.lpszMenuName = kChartMenuName;
    mainClass.lpszClassName = kMainWindowClass;
    if (!RegisterClass(mainClass)) return false;

    WNDCLASS aboutClass;
    aboutClass.lpfnWndProc = ABOUTPROC;
    aboutClass.hInstance = instance;
    aboutClass.lpszClassName = kAboutWindowClass;
    return RegisterClass(aboutClass);
}

HWND StartWindowProgram(HINSTANCE instance, HINSTANCE previousInstance, std::span<const std::string> fileNames)
{
    appInstance = instance;
    if (!previousInstance && !RegisterWindowClasses(instance)) return HWND{};
    currentKind = ChartKind::Bar;
    accelTable = LoadAccelerators(appInstance, kAccelTableName);
    SetKeyPressWaiting(MainWindowKeyPressWaiting);
    mainWindow = CreateWindow(kMainWindowClass, kAppCaption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, HWND{}, HMENU{}, appInstance, nullptr);
    if (!mainWindow) return HWND{};
    titleBitmap = LoadBitmap(appInstance, "BMP_TITLE");
    DragAcceptFiles(mainWindow, true);
    const HMENU menu = GetMenu(mainWindow);
    CheckMenuItem(menu, command::BarChart, MF_CHECKED);
    CheckMenuItem(menu, command::ShowGrid, MF_CHECKED);
    CheckMenuItem(menu, command::AllColumns, MF_CHECKED);
    // Each name is one argument, blanks and all; every failure shows its
    // message before the window does.
    for (const std::string& name : fileNames) OpenDataFile(mainWindow, name);
    if (FollowRequestedAtStart()) StartFollowing(mainWindow);
    return mainWindow;
}

void HandleProgramMessage(MSG* message)
{
    if (!TranslateAccelerator(mainWindow, accelTable, message)) {
        TranslateMessage(message);
        DispatchMessage(message);
    }
}

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, std::span<const std::string> fileNames,
            int16_t showCommand)
{
    if (!StartWindowProgram(instance, previousInstance, fileNames)) return 0;
    ShowWindow(mainWindow, showCommand);
    UpdateWindow(mainWindow);
    MSG message;
    while (GetMessage(&message, HWND{}, 0, 0)) HandleProgramMessage(&message);
    DeleteObject(titleBitmap);
    titleBitmap = HBITMAP{};
    return message.wParam;
}
