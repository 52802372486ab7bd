#pragma once
// How closely another program's rendering of our picture follows our own
// bitmap of it: readers may smooth edges and round a shape's border by a
// pixel, but every colour must be where we put it.

#include <QImage>
#include <QRect>

// The pixels of `area` in one image that have no pixel of the same colour
// within one pixel (the 3 x 3 square around it) in the other image, counted
// both ways and the larger count taken. Images of different sizes count
// every pixel of the area.
long PixelsWithoutSameColourNearby(const QImage& ours, const QImage& theirs, const QRect& area);

// Every `factor` x `factor` square of the image as the pixel at its centre:
// a reader's drawing at `factor` times our resolution, read where our
// pixels' centres lie (which is what decides whether a shape covers them).
QImage SampledAtPixelCentres(const QImage& image, int factor);
