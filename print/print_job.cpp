#include "print/print_job.h"

#include "chart/render_chart.h"
#include "document/document.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printer.h"
#include "platform/kernel/profile.h"
#include "print/print_messages.h"
#include "print/print_page_layout.h"
#include "print/printer_entry.h"
#include "render/draw_context.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The dialog of the job that runs, for the abort procedure.
AbortDialogPresenter* runningAbortDialog = nullptr;

constexpr std::string_view kDocumentName = "Vantrel! - Chart";

RECT ReceivedBand(HDC hdc, const BANDINFOSTRUCT& sent, int16_t& status, BANDINFOSTRUCT& received)
{
    RECT band;
    status = Escape(hdc, NEXTBAND, 0, nullptr, &band);
    Escape(hdc, BANDINFO, static_cast<int16_t>(sizeof(BANDINFOSTRUCT)), &sent, &received);
    return band;
}

bool IsEmpty(const RECT& box) { return box.right <= box.left || box.bottom <= box.top; }

// The whole page: a key press meant for the main window never cuts what
// goes on paper (the abort dialog's Cancel stops a job, between bands).
void DrawPage(const RECT& frame)
{
    if (layout.columnCount <= 0) return;
    const int16_t polling = DrawContext.pollKeyboard;
    DrawContext.pollKeyboard = 0;
    RenderChart(layout, gridOptions, columns, frame);
    DrawContext.pollKeyboard = polling;
}

// Asks the abort dialog now, as the printer's abort procedure does.
bool JobCancelled(AbortDialogPresenter& abortDialog)
{
    if (abortDialog.isCancelled()) printCancelled = 1;
    return printCancelled != 0;
}

// The page band by band; the status of the last NEXTBAND.
int16_t PrintBands(HDC hdc, const RECT& frame, int16_t horzRes, int16_t vertRes, AbortDialogPresenter& abortDialog)
{
    const BANDINFOSTRUCT sent{1, 0, RECT{0, 0, horzRes, vertRes}};
    int16_t status = 0;
    BANDINFOSTRUCT received;
    RECT band = ReceivedBand(hdc, sent, status, received);
    while (!IsEmpty(band) && status >= 0) {
        if (received.fGraphics != 0)
            DrawPage(frame);
        band = ReceivedBand(hdc, sent, status, received);
        // The next band may have taken long (the last one writes the page
        // out): a Cancel meanwhile ends the job here, as does a failed or
        // cancelled band, before any progress is told for a page that will
        // not be printed.
        if (status < 0 || JobCancelled(abortDialog)) break;
        std::array<char, 32> text;
        std::snprintf(text.data(), text.size(), "%" PRId32 "%% complete", BandProgressPercent(band.right, horzRes));
        abortDialog.setProgressText(text.data());
    }
    return status;
}

void SetPlotRectangle(const RECT& plot)
{
    layout.left = plot.left;
    layout.top = plot.top;
    layout.right = plot.right;
    layout.bottom = plot.bottom;
    layout.width = static_cast<int16_t>(layout.right - layout.left);
    layout.height = static_cast<int16_t>(layout.bottom - layout.top);
}

// Puts the window's plot rectangle back when the job is over, however it ends.
class KeptPlotRectangle {
public:
    KeptPlotRectangle() : kept_{layout.left, layout.top, layout.right, layout.bottom} {}
    ~KeptPlotRectangle() { SetPlotRectangle(kept_); }
    KeptPlotRectangle(const KeptPlotRectangle&) = delete;
    KeptPlotRectangle& operator=(const KeptPlotRectangle&) = delete;

private:
    RECT kept_;
};

}  // namespace

HDC CreatePrinterDC()
{
    // One byte more than the limit tells an entry that fits from one that
    // would be cut: a cut port names another queue or, for the PDF driver,
    // another file, which the job would replace.
    std::array<char, kPrinterEntryMaxCharacters + 2> entry{};
    const int length = GetProfileString("windows", "device", "", entry);
    if (length == 0 || length > kPrinterEntryMaxCharacters) {
        SetLastPrinterError(length == 0 ? "no printer is set: win.ini has no [windows] device= entry and CUPS has no "
                                          "default destination"
                                        : "the printer entry of win.ini is longer than " +
                                              std::to_string(kPrinterEntryMaxCharacters) + " characters");
        return HDC{};
    }
    const PrinterEntry printer = SplitPrinterEntry(entry);
    return CreateDC(printer.driver, printer.device, printer.port, nullptr);
}

int16_t ABORTPROC(HDC, int16_t)
{
    if (runningAbortDialog && runningAbortDialog->isCancelled())
        printCancelled = 1;
    return printCancelled ? 0 : 1;
}

void PrintChart(AbortDialogPresenter& abortDialog, MessagePresenter& messages)
{
    KeptPlotRectangle keptPlotRectangle;
    const HDC windowDC = DrawContext.hdc;
    const HDC hdc = CreatePrinterDC();
    DrawContext.hdc = hdc;
    if (!hdc) {
        messages.showMessage(kPrinterSetupFailed, MessageIcon::Information);
        DrawContext.hdc = windowDC;
        return;
    }
    if (Escape(hdc, STARTDOC, static_cast<int16_t>(kDocumentName.size()), kDocumentName.data(), nullptr) < 0) {
        messages.showMessage(kPrinterSetupFailed, MessageIcon::Information);
        DeleteDC(hdc);
        DrawContext.hdc = windowDC;
        return;
    }
    const int16_t horzRes = GetDeviceCaps(hdc, HORZRES);
    const int16_t vertRes = GetDeviceCaps(hdc, VERTRES);
    std::optional<POINT> printingOffset;
    if (printCentered != 1) {
        POINT offset;  // (0, 0) should the driver not report one
        Escape(hdc, GETPRINTINGOFFSET, 0, nullptr, &offset);
        printingOffset = offset;
    }
    const PrintPageLayout page = LayOutPrintPage(horzRes, vertRes, printScalePercent, printingOffset);
    SetPlotRectangle(page.plot);

    const ABORTPROCEDURE abortProcedure = ABORTPROC;
    Escape(hdc, SETABORTPROC, 0, &abortProcedure, nullptr);
    printCancelled = 0;
    runningAbortDialog = &abortDialog;
    abortDialog.show();

    int16_t status = 0;
    if (GetDeviceCaps(hdc, RASTERCAPS) & RC_BANDING)
        status = PrintBands(hdc, page.frame, horzRes, vertRes, abortDialog);
    else
        DrawPage(page.frame);
    // The last word before the page is handed over.
    if (status >= 0) JobCancelled(abortDialog);

    if (printCancelled == 1) {
        Escape(hdc, ABORTDOC, 0, nullptr, nullptr);
        messages.showMessage(kPrintCancelled, MessageIcon::Information);
    } else if (status < 0) {
        // The failing escape has ended the job already.
        messages.showMessage(kPrintFailed, MessageIcon::Information);
    } else if (Escape(hdc, ENDDOC, 0, nullptr, nullptr) < 0) {
        // The page could not be handed over at the end (a PDF file not put
        // in place): the job failed, whatever the progress said.
        messages.showMessage(kPrintFailed, MessageIcon::Information);
    }
    abortDialog.close();
    runningAbortDialog = nullptr;
    DeleteDC(hdc);
    DrawContext.hdc = windowDC;
}

void RunPrintJob(AbortDialogPresenter& abortDialog, MessagePresenter& messages)
{
    printing = 1;
    PrintChart(abortDialog, messages);
    printing = 0;
}
