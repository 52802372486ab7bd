#pragma once
// Whether another program's rendering of one of our pictures agrees with our
// own bitmap of it: the reader may place the picture anywhere on its page
// and smooth its edges, so our picture is looked for on the page, and a
// pixel of ours counts as wrong only when the page has no pixel of nearly
// its colour within one pixel of where it belongs.

#include <QImage>
#include <QRect>

#include <string>

struct PictureAgreement {
    bool found = false;   // the page shows a picture of our size
    int left = 0;         // where our picture's corner lies on the page
    int top = 0;
    long wrong = 0;       // our pixels without their colour nearby
    long compared = 0;
    std::string where;    // the first wrong pixels, for the failure message
};

// `page` shows `ours` on a white page (our picture has no white border row
// or column of its own), or fills the page with it.
PictureAgreement CompareWithPage(const QImage& ours, const QImage& page);

// The stricter test for readers that draw our pixels without smoothing (SVG
// with crisp edges, a PDF drawn without smoothing): in `area` of two images
// of one size, the pixels of either that have no pixel of exactly their
// colour within one pixel in the other, the larger of the two counts.
// Images of different sizes count every pixel of the area.
long PixelsWithoutSameColourNearby(const QImage& ours, const QImage& theirs, const QRect& area);

// Every `factor` x `factor` square of the image as the pixel at its centre:
// a reader's drawing at `factor` times our resolution, read where our
// pixels' centres lie (which is what decides whether a shape covers them).
QImage SampledAtPixelCentres(const QImage& image, int factor);
