/*
 * Steps one print job through None, Drawing and Spooled, and lets drawing calls reach the output's
 * page only while the job is in Drawing. nextBand() hands out strips and, once the page is used
 * up, spools it; endDocument() finishes the job and spools first if no empty band was reached.
 * Drawing calls share one path: acceptDrawing() decides whether to draw, then onPage() narrows the
 * clip. page_ is borrowed from the output, so it is cleared before the output spools or discards.
 */
#include "platform/gdi/printer/printer_device.h"

#include <algorithm>

namespace gdi {

namespace {

RECT Intersection(const RECT& a, const RECT& b)
{
    RECT both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    // Rectangles that miss each other would give crossed edges; they become the default RECT
    // instead.
    if (both.right <= both.left || both.bottom <= both.top)
        return RECT{};
    return both;
}

}  // namespace

// The output must not be null. geometry_ can read output_ because that member is declared, and so
// initialised, first.
PrinterDevice::PrinterDevice(std::unique_ptr<PrinterOutput> output)
    : output_(std::move(output)), geometry_(output_->geometry())
{
}

PrinterDevice::~PrinterDevice()
{
    page_ = nullptr;
    if (job_ != Job::None)
        output_->discard();
}

int16_t PrinterDevice::startDocument(std::string_view name)
{
    if (job_ != Job::None)
        return SP_ERROR;
    page_ = output_->startPage(name);
    if (!page_)
        return SP_ERROR;
    documentName_ = name;
    job_ = Job::Drawing;
    cancelled_ = false;
    // With no band set, drawing before the first nextBand() covers the whole page.
    band_.reset();
    nextBandRight_ = geometry_.width;
    drawCallsSinceCheck_ = 0;
    return 1;
}

int16_t PrinterDevice::nextBand(RECT& band)
{
    band = RECT{};
    if (job_ != Job::Drawing)
        return SP_ERROR;
    if (cancelled_ || !jobGoesOn()) {
        endJob();
        return SP_APPABORT;
    }
    if (nextBandRight_ > 0) {
        // With a width of 600 and bands of 256, the strips are [344,600), [88,344) and [0,88); the
        // next call finds 0 and spools. The minimum of 1 keeps the edge moving left.
        const int16_t left = static_cast<int16_t>(std::max(0, nextBandRight_ - std::max<int>(1, output_->bandWidth())));
        band = RECT{left, 0, nextBandRight_, geometry_.height};
        nextBandRight_ = left;
        band_ = band;
        return 1;
    }
    // The empty band: the page is complete and goes to the printing system.
    band_.reset();
    page_ = nullptr;
    if (!output_->spoolPage()) {
        endJob();
        return SP_OUTOFDISK;
    }
    job_ = Job::Spooled;
    return 1;
}

int16_t PrinterDevice::endDocument()
{
    if (job_ == Job::None)
        return SP_ERROR;
    // A program that draws without bands ends the page with the document.
    page_ = nullptr;
    // A job already spooled by its empty band must not be spooled twice.
    const bool spooled = job_ == Job::Spooled || output_->spoolPage();
    const bool printed = spooled && output_->finish();
    if (!printed)
        output_->discard();
    job_ = Job::None;
    return printed ? 1 : SP_ERROR;
}

int16_t PrinterDevice::abortDocument()
{
    if (job_ != Job::None)
        endJob();
    return 1;
}

void PrinterDevice::setAbortProcedure(ABORTPROCEDURE procedure, HDC self)
{
    abortProcedure_ = procedure;
    self_ = self;
}

void PrinterDevice::endJob()
{
    page_ = nullptr;  // the output drops it
    output_->discard();
    job_ = Job::None;
    band_.reset();
}

bool PrinterDevice::jobGoesOn()
{
    // Restarts the count, so a check between bands also postpones the next one during drawing.
    drawCallsSinceCheck_ = 0;
    if (abortProcedure_ && abortProcedure_(self_, 0) == 0)
        cancelled_ = true;
    return !cancelled_;
}

bool PrinterDevice::acceptDrawing()
{
    if (job_ != Job::Drawing || cancelled_)
        return false;
    // The 32nd call since the last check asks the procedure, and is itself dropped on a cancel;
    // the job stays open until nextBand() ends it with SP_APPABORT.
    if (++drawCallsSinceCheck_ >= kDrawCallsPerAbortCheck && !jobGoesOn())
        return false;
    // The abort procedure may have run anything, even this job's end.
    return page_ != nullptr;
}

PaintState PrinterDevice::onPage(const PaintState& state) const
{
    if (!band_)
        return state;
    // A band reaches one unit into the band drawn before it (to its right),
    // which it paints over with the same picture, so that a reader that
    // smooths edges shows no gap where two bands meet.
    RECT reach = *band_;
    // Band [88,344) of a 600-wide page reaches 345; the rightmost band has no neighbour and stays
    // as it is.
    if (reach.right < geometry_.width)
        ++reach.right;
    PaintState page = state;
    page.clip = state.clip ? Intersection(*state.clip, reach) : reach;
    return page;
}

void PrinterDevice::lineTo(const PaintState& state, POINT from, POINT to)
{
    if (acceptDrawing())
        page_->lineTo(onPage(state), from, to);
}

void PrinterDevice::rectangle(const PaintState& state, const RECT& box)
{
    if (acceptDrawing())
        page_->rectangle(onPage(state), box);
}

void PrinterDevice::ellipse(const PaintState& state, const RECT& box)
{
    if (acceptDrawing())
        page_->ellipse(onPage(state), box);
}

void PrinterDevice::polygon(const PaintState& state, std::span<const POINT> points)
{
    if (acceptDrawing())
        page_->polygon(onPage(state), points);
}

void PrinterDevice::polyline(const PaintState& state, std::span<const POINT> points)
{
    if (acceptDrawing())
        page_->polyline(onPage(state), points);
}

bool PrinterDevice::blit(const PaintState& state, POINT destination, const Pixels& source, int sourceX,
                         int sourceY, int width, int height)
{
    return acceptDrawing() && page_->blit(onPage(state), destination, source, sourceX, sourceY, width, height);
}

}  // namespace gdi
