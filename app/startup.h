#pragma once
// What the program sets up when its main window is created, shared by the
// window and the batch commands so that both draw the same chart.

#include "document/document.h"

#include <cstdint>
#include <string>

// The plot rectangle for a client area clientRight x clientBottom: a margin
// of one tenth of each dimension on every side (16-bit, truncating).
void SetPlotRectangle(PlotLayout& plot, int16_t clientRight, int16_t clientBottom);

// The settings of a new main window: the grid options, the first colour
// scheme, every column in scope, the print options (95 %, centred), no print
// job or paint under way, drawing
// state ready (not recording, not aborted, keyboard polled).
void SetWindowCreationDefaults();

// Reads the colour schemes from the settings file (seeding the built-in
// ones when it has none) and the two clipboard options. Returns what
// LoadColorSchemes returns: 1 when a colour name was not recognised; a
// settings file that cannot be used leaves settingsFileProblem set.
int LoadStartupSettings();

// What the user is told when the settings file cannot be used (see
// settingsFileProblem), in the window and by the batch commands.
std::string SettingsProblemMessage();
