/*
 * Draws a program's picture onto one page, strip by strip, and passes the page to a PrinterOutput.
 * Pen, brush and clip arrive as separate selections and are kept in selected_ even while no page
 * exists; startDocument gives them to the new page_, and later changes go to both. The page's clip
 * combines the selected clip with the current band, so nextBand and clipSelected both have
 * tellClip work it out again. The empty band spools the page, and endDocument or an abort closes
 * the job.
 */
#include "platform/gdi/printer_device.h"

#include <algorithm>

namespace gdi {

namespace {

RECT Intersection(const RECT& a, const RECT& b)
{
    RECT both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    if (both.right <= both.left || both.bottom <= both.top)
        return RECT{};
    return both;
}

}  // namespace

PrinterDevice::PrinterDevice(std::unique_ptr<PrinterOutput> output)
    : output_(std::move(output)), geometry_(output_->geometry())
{
}

// The page goes first because it draws with a painter that belongs to the output.
PrinterDevice::~PrinterDevice()
{
    page_.reset();
    if (job_ != Job::None)
        output_->discard();
}

int16_t PrinterDevice::startDocument(std::string_view name)
{
    if (job_ != Job::None)
        return SP_ERROR;
    QPainter* painter = output_->startPage(name);
    if (!painter)
        return SP_ERROR;
    page_ = std::make_unique<VectorDevice>(*painter);
    // Selections made before this page existed are handed over now. Only their values were kept,
    // so the handles are empty.
    page_->penSelected(HPEN{}, selected_.pen);
    page_->brushSelected(HBRUSH{}, selected_.brush);
    documentName_ = name;
    job_ = Job::Drawing;
    cancelled_ = false;
    band_.reset();
    // Must follow the reset of band_: a document ended in the middle of its bands leaves one set,
    // and the new page would start clipped to it.
    tellClip();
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
        // A page 1000 wide gives left edges 744, 488, 232 and 0; the last band is 232 wide, and
        // the call after it returns the empty band.
        const int16_t left = static_cast<int16_t>(std::max(0, nextBandRight_ - kBandWidth));
        band = RECT{left, 0, nextBandRight_, geometry_.height};
        nextBandRight_ = left;
        band_ = band;
        // Without this the page would go on clipping to the previous strip.
        tellClip();
        return 1;
    }
    // The empty band: the page is complete and goes to the printing system.
    band_.reset();
    page_.reset();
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
    page_.reset();
    // A job still in Drawing has not been spooled yet, so it is spooled here; a Spooled one goes
    // straight to finish().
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
    page_.reset();  // before the output drops the painter
    output_->discard();
    job_ = Job::None;
    band_.reset();
}

bool PrinterDevice::jobGoesOn()
{
    drawCallsSinceCheck_ = 0;
    // A zero answer cancels; with no procedure set the job simply goes on. The flag alone is set
    // here, and nextBand ends the job when it sees it.
    if (abortProcedure_ && abortProcedure_(self_, 0) == 0)
        cancelled_ = true;
    return !cancelled_;
}

bool PrinterDevice::acceptDrawing()
{
    if (job_ != Job::Drawing || cancelled_)
        return false;
    if (++drawCallsSinceCheck_ >= kDrawCallsPerAbortCheck && !jobGoesOn())
        return false;
    // The abort procedure may have run anything, even this job's end.
    return page_ != nullptr;
}

void PrinterDevice::tellClip()
{
    // Without a page the clip waits in selected_ until startDocument calls this again.
    if (!page_)
        return;
    std::optional<RECT> clip = selected_.clip;
    if (band_) {
        // A band reaches one unit into the band drawn before it (to its
        // right), which it paints over with the same picture: readers that
        // smooth edges then show no seam where two bands meet.
        RECT reach = *band_;
        if (reach.right < geometry_.width)
            ++reach.right;
        // On a page 600 wide, a selected clip of 300..400 and band 88..344 give 300..345. If the
        // two do not meet, the result is an empty box, which is still a clip and not the absence
        // of one.
        clip = clip ? Intersection(*clip, reach) : reach;
    }
    page_->clipSelected(HRGN{}, clip);
}

void PrinterDevice::penSelected(HPEN handle, const LOGPEN& pen)
{
    selected_.pen = pen;
    if (page_)
        page_->penSelected(handle, pen);
}

void PrinterDevice::brushSelected(HBRUSH handle, const LOGBRUSH& brush)
{
    selected_.brush = brush;
    if (page_)
        page_->brushSelected(handle, brush);
}

// The program's own clip is stored uncut, so the next band can be combined with it afresh.
void PrinterDevice::clipSelected(HRGN, const std::optional<RECT>& box)
{
    selected_.clip = box;
    tellClip();
}

// selected_ holds descriptions of pen and brush, not handles, so only an open page needs to hear
// of the deletion.
void PrinterDevice::objectDeleted(HGDIOBJ object)
{
    if (page_)
        page_->objectDeleted(object);
}

// Bypasses acceptDrawing: a move is not counted towards the abort check and still reaches the page
// after a cancel.
void PrinterDevice::moveTo(POINT position)
{
    if (page_)
        page_->moveTo(position);
}

void PrinterDevice::lineTo(POINT from, POINT to)
{
    if (acceptDrawing())
        page_->lineTo(from, to);
}

void PrinterDevice::rectangle(const RECT& box)
{
    if (acceptDrawing())
        page_->rectangle(box);
}

void PrinterDevice::ellipse(const RECT& box)
{
    if (acceptDrawing())
        page_->ellipse(box);
}

void PrinterDevice::polygon(std::span<const POINT> points)
{
    if (acceptDrawing())
        page_->polygon(points);
}

void PrinterDevice::polyline(std::span<const POINT> points)
{
    if (acceptDrawing())
        page_->polyline(points);
}

// A refused call returns false without touching page_, which may be null by then.
bool PrinterDevice::blit(POINT destination, const QImage& source, int sourceX, int sourceY, int width,
                         int height)
{
    return acceptDrawing() && page_->blit(destination, source, sourceX, sourceY, width, height);
}

}  // namespace gdi
