#pragma once
// Drawing straight into the pixels of a device context that paints them
// itself (a memory bitmap, or an image the window layer owns), for the
// program's fast drawing paths: they set exactly the pixels their drawing
// calls would set, without making the calls. This is their face of the
// raster device; the parts stay in raster/ beside the device that uses them.
//   DirectPixels, DirectPixelsOf, PixelOf   the pixels behind a context
//   raster::Box, PixelPlane, FillWords      boxes of pixels and their fills
//   ShapeRuns                               a shape's runs, as the device sets them
//   ColumnStamp                             a shape put down at many offsets
//   BackToFront{Boxes,Runs,Columns}         many shapes drawn last one first
//   LastFirstDrawing                        drawing calls held, then painted last one first

#include "platform/gdi/raster/back_to_front_boxes.h"
#include "platform/gdi/raster/back_to_front_columns.h"
#include "platform/gdi/raster/back_to_front_runs.h"
#include "platform/gdi/raster/column_stamp.h"
#include "platform/gdi/raster/direct_pixels.h"
#include "platform/gdi/raster/held_drawing.h"
#include "platform/gdi/raster/pixel_plane.h"
#include "platform/gdi/raster/shape_runs.h"
#include "platform/gdi/raster/span_rasterizer.h"
