/*
 * Sets the shared drawing, grid and print state to starting values, loads schemes and clipboard
 * options into globals, and fills a caller's PlotLayout from a client size. The problem message
 * reads settingsFileProblem, so it is meaningful only after a load has set it.
 */
#include "app/startup.h"

#include "document/color_schemes.h"
#include "print/print_settings.h"
#include "platform/kernel/private_profile.h"
#include "render/draw_context.h"

void SetPlotRectangle(PlotLayout& plot, int16_t clientRight, int16_t clientBottom)
{
    // For clientRight 645 the margin is 64, so left is 64, right 581 and width 517.
    int16_t marginX = static_cast<int16_t>(clientRight / 10);
    int16_t marginY = static_cast<int16_t>(clientBottom / 10);
    plot.left = marginX;
    plot.top = marginY;
    plot.right = static_cast<int16_t>(clientRight - marginX);
    plot.bottom = static_cast<int16_t>(clientBottom - marginY);
    plot.width = static_cast<int16_t>(plot.right - plot.left);
    plot.height = static_cast<int16_t>(plot.bottom - plot.top);
}

void SetWindowCreationDefaults()
{
    gridOptions = GridOptions{
        .showGrid = 1,
        .verticalDivisions = 20,
        .horizontalDivisions = 30,
        .showLeftAxis = 1,
        .showTopAxis = 1,
        .showRightAxis = 1,
        .showBottomAxis = 1,
        .showVerticalGrid = 1,
        .showHorizontalGrid = 1,
    };
    currentScheme = 0;
    DrawContext.recordingMetafile = 0;
    Scope = ScopeAll;
    printScalePercent = 95;
    printCentered = 1;
    printing = 0;
    painting = 0;
    DrawContext.abortDrawing = 0;
    DrawContext.pollKeyboard = 1;
}

int LoadStartupSettings()
{
    // The schemes and both options from one reading of the file.
    PrivateProfileSnapshot settings = PrivateProfileSnapshot::Read(kSettingsFileName);
    // The result is held until the end, so the clipboard options are read whatever it is.
    const int result = LoadColorSchemes(schemeCount, SchemeTable, settings);
    copyMetafile = static_cast<int16_t>(settings.GetInt("Options", "ClipboardCopyMetafile", 1));
    copyBitmap = static_cast<int16_t>(settings.GetInt("Options", "ClipboardCopyBitmap", 1));
    return result;
}

std::string SettingsProblemMessage()
{
    // The full stop is added after settingsFileProblem, so that text should not end in one.
    return "The settings file cannot be used:\n" + settingsFileProblem +
           ".\nThe built-in colour schemes are used and no setting is saved.";
}
