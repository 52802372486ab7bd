#pragma once
// The chart's two pictures, as the clipboard copy and `vantrel --export`
// make them: drawn by RenderChart with the current layout, at the size of a
// client area (left and top 0), into a memory bitmap or a metafile
// recording. DrawContext.hdc is left on the last target, as after a copy.

#include "platform/gdi/gdi_types.h"

#include <system_error>

// The chart in a new bitmap compatible with `reference` (HDC{}: the
// screen), in a memory context while this object lives. The bitmap stays
// selected until finish(), so that a caller can hand it on first, as the
// clipboard copy does.
class ChartBitmap {
public:
    ChartBitmap(HDC reference, const RECT& client);
    ~ChartBitmap();
    ChartBitmap(const ChartBitmap&) = delete;
    ChartBitmap& operator=(const ChartBitmap&) = delete;

    // False when the memory context or the bitmap could not be made.
    explicit operator bool() const { return static_cast<bool>(bitmap_); }
    HBITMAP bitmap() const { return bitmap_; }
    // Selects the context's first bitmap back, deletes the context and
    // hands the bitmap over: the caller deletes it.
    HBITMAP finish();

private:
    HDC memory_{};
    HBITMAP bitmap_{};
    HBITMAP previous_{};
};

// The chart recorded with the client's window extent and nothing selected
// back (recordingMetafile is 1 while it is drawn), in memory. Nothing when
// the recording cannot be made or finished.
HMETAFILE RecordChartMetafile(const RECT& client);
// The same straight into the file open on descriptor (see
// CreateMetaFileOnDescriptor), error saying why when there is no recording.
HMETAFILE RecordChartMetafile(const RECT& client, int descriptor, std::error_code& error);

// The chart drawn into `recording` as the metafile recording draws it
// (recordingMetafile is 1 while it is drawn, so nothing is selected back),
// for devices that write the same shapes as they are drawn: the SVG and
// PDF exports. Sets no window extent.
void DrawChartAsRecorded(HDC recording, const RECT& client);
