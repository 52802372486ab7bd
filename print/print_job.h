#pragma once
// The print job: the chart on one page of the default printer, at
// printScalePercent of the printable area, centred or at the printing
// offset, drawn band by band with progress and Cancel.

#include "platform/gdi/gdi_types.h"
#include "print/print_presenters.h"
#include "print/print_settings.h"

#include <cstdint>

// The printer of the platform settings' "device" entry, or none (also for an
// entry longer than its 79 characters, which is refused rather than cut).
HDC CreatePrinterDC();

// The abort procedure the job registers with the printer: lets the abort
// dialog handle what is pending and returns 0 once the job is cancelled,
// else 1. Both arguments are ignored.
int16_t ABORTPROC(HDC hdc, int16_t code);

// Prints the chart; reports every outcome but success itself. Uses `layout`
// and DrawContext for the page while it runs and puts the window's plot
// rectangle back before it returns, whatever the outcome. The caller sets
// `printing` around it (RunPrintJob does) and has the main window painted
// grey just before.
void PrintChart(AbortDialogPresenter& abortDialog, MessagePresenter& messages);

// The print command after its dialog: `printing` is 1 while PrintChart runs.
void RunPrintJob(AbortDialogPresenter& abortDialog, MessagePresenter& messages);
