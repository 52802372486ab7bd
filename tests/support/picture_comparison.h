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
