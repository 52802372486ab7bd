#pragma once
// The system's paper setting, read as paperconf reads it: the PAPERSIZE
// variable, else the first word of the file named by PAPERCONF, else of
// /etc/papersize. Private to the drawing layer.

#include <QPageSize>

// The named paper, or A4 when the setting is missing or names a paper the
// program does not know.
QPageSize SystemPaperSize();
