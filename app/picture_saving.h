#pragma once
// Writing the chart's picture to a file from the window, through the very
// code `vantrel --export` writes with: the program that starts the window
// hands that writer over, as the window's room cannot see the command
// line's.

#include "app/picture_format.h"
#include "platform/gdi/gdi_types.h"

#include <string>

// Draws the document as it stands for a client area of `client` and writes
// the picture to path; "" or why it failed, after "path: ". dataFile (""
// none) is the loaded data file, which is never written over.
using ChartPictureWriter = std::string (*)(PictureFormat format, const RECT& client, const std::string& path,
                                           const std::string& dataFile);

void SetChartPictureWriter(ChartPictureWriter writer);

// The picture of the chart shown, drawn whole whatever keys arrive meanwhile
// (a key press stops only the drawing of a paint), written by the writer
// handed over; without one the save fails as not supported.
std::string SaveChartPicture(PictureFormat format, const RECT& client, const std::string& path);
