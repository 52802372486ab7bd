#pragma once
// Whether another program's rendering of one of our pictures agrees with our
// own bitmap of it: the reader may place the picture anywhere on its page
// and smooth its edges, so our picture is looked for on the page, and a
// pixel of ours counts as wrong only when the page has no pixel of nearly
// its colour within one pixel of where it belongs.

#include <QImage>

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
