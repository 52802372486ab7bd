#pragma once
// The device behind a printer device context: one page at a time, drawn as
// vector shapes with the driver's painter and clipped to the band at hand,
// then handed to the driver's output. Private to the drawing layer.
//
// The page starts at STARTDOC; each band re-draws the program's picture with
// the band as an extra clip, so every part of the page is drawn by the band
// it lies in, in the raster device's geometry (vector_shapes.h). The bands
// are as wide as the output says (the last, leftmost one narrower): a page
// that readers draw smoothly, a PDF file, is one band, so no reader shows a
// seam where two bands would meet.

#include <memory>
#include <optional>
#include <string>

#include "platform/gdi/device.h"
#include "platform/gdi/objects/paint_state.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/printer/printer_driver.h"

namespace gdi {

class PrinterDevice final : public Device {
public:
    // While a band draws, the abort procedure is asked after this many calls.
    static constexpr int kDrawCallsPerAbortCheck = 32;

    explicit PrinterDevice(std::unique_ptr<PrinterOutput> output);
    // A job still open is thrown away: nothing is printed.
    ~PrinterDevice() override;

    const PageGeometry& geometry() const { return geometry_; }

    // The escapes; results as Escape gives them.
    int16_t startDocument(std::string_view name);
    int16_t nextBand(RECT& band);
    int16_t endDocument();
    int16_t abortDocument();
    void setAbortProcedure(ABORTPROCEDURE procedure, HDC self);

    void lineTo(const PaintState& state, POINT from, POINT to) override;
    void rectangle(const PaintState& state, const RECT& box) override;
    void ellipse(const PaintState& state, const RECT& box) override;
    void polygon(const PaintState& state, std::span<const POINT> points) override;
    void polyline(const PaintState& state, std::span<const POINT> points) override;
    bool blit(const PaintState& state, POINT destination, const Pixels& source, int sourceX, int sourceY,
              int width, int height) override;

private:
    enum class Job { None, Drawing, Spooled };

    // Whether a drawing call goes to the page; asks the abort procedure now
    // and then and stops the job's drawing once it says to cancel.
    bool acceptDrawing();
    // False (and the job ended) when the abort procedure cancels.
    bool jobGoesOn();
    // The state as the page draws it: its clip cut to the band at hand.
    PaintState onPage(const PaintState& state) const;
    void endJob();

    std::unique_ptr<PrinterOutput> output_;
    PageGeometry geometry_;
    std::string documentName_;
    Job job_ = Job::None;
    bool cancelled_ = false;
    Device* page_ = nullptr;  // the output's, while the page is drawn
    std::optional<RECT> band_;   // the band being drawn; none: the whole page
    int16_t nextBandRight_ = 0;
    ABORTPROCEDURE abortProcedure_ = nullptr;
    HDC self_;
    int drawCallsSinceCheck_ = 0;
};

}  // namespace gdi
