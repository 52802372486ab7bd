#pragma once
// Printer device contexts: made from a driver name, a device name and a port,
// queried with GetDeviceCaps and driven through the printing escapes. No Qt
// here: the print job includes this.
//
// A job on a printer device context: STARTDOC; then NEXTBAND until it gives
// an empty band, drawing the page into each band it gives (the device clips
// to the band); then ENDDOC, or ABORTDOC to throw the page away. The page is
// handed to the printing system when NEXTBAND gives the empty band, so a
// spooling failure shows as a negative NEXTBAND result. Bands are vertical
// strips of the page, delivered from the right edge to the left.
//
// The drivers are a fixed table inside the program, looked up by name:
//   "CUPS"  the port is a CUPS queue; the page goes to it through Qt.
//   "PDF"   the port is the path of a PDF file, written at ENDDOC; 300 dpi,
//           the system's paper size (or A4), the whole page printable.

#include <cstdint>
#include <string_view>

#include "platform/gdi/gdi_types.h"
// LastPrinterError: why the last printer call failed, for the user.
#include "platform/gdi/printer/printer_error.h"

// The longest printer entry ("device,driver,port") the program reads: its
// buffer holds 79 characters. A longer one is refused, never cut.
constexpr int kPrinterEntryMaxCharacters = 79;

// GetDeviceCaps indexes.
constexpr int16_t HORZRES = 8;     // printable width in device pixels
constexpr int16_t VERTRES = 10;    // printable height in device pixels
constexpr int16_t RASTERCAPS = 38;
constexpr int16_t LOGPIXELSX = 88; // pixels per inch
constexpr int16_t LOGPIXELSY = 90;
// RASTERCAPS bit: the device wants the page in bands.
constexpr int16_t RC_BANDING = 2;

// Printing escapes.
constexpr int16_t NEXTBAND = 3;
constexpr int16_t ABORTDOC = 2;
constexpr int16_t SETABORTPROC = 9;
constexpr int16_t STARTDOC = 10;
constexpr int16_t ENDDOC = 11;
constexpr int16_t GETPRINTINGOFFSET = 13;
constexpr int16_t BANDINFO = 24;

// Escape failures.
constexpr int16_t SP_ERROR = -1;      // the job cannot go on
constexpr int16_t SP_APPABORT = -2;   // the abort procedure asked to stop
constexpr int16_t SP_OUTOFDISK = -4;  // the page could not be spooled

// The abort procedure of a job: called between bands and every few drawing
// calls while a band is drawn; returns 0 to cancel the job, else 1.
using ABORTPROCEDURE = int16_t (*)(HDC dc, int16_t code);

// The BANDINFO record, sent and received (12 bytes on the wire).
struct BANDINFOSTRUCT {
    int16_t fGraphics = 0;  // the band holds graphics
    int16_t fText = 0;      // the band holds text
    RECT rcGraphics;        // where graphics lie on the page
};

// A printer device context for the driver (a name of the fixed table, matched
// without regard to case), or none: an unknown driver, a missing device or
// port, or a port the driver cannot use. No initialisation data is taken:
// `initData` must be null.
HDC CreateDC(const char* driver, const char* device, const char* port, const void* initData);

// HORZRES, VERTRES, RASTERCAPS, LOGPIXELSX and LOGPIXELSY of a printer;
// HORZRES and VERTRES of a bitmap or image device context are its size.
// 0 for anything else.
int16_t GetDeviceCaps(HDC dc, int16_t index);

// The printing escapes, with the records each one takes:
//   STARTDOC           inData: `count` characters of the document name
//   ENDDOC, ABORTDOC   nothing
//   NEXTBAND           outData: RECT, the next band (empty when the page is done)
//   BANDINFO           inData, outData: BANDINFOSTRUCT (count 12); either may be null
//   SETABORTPROC       inData: a pointer to an ABORTPROCEDURE variable
//   GETPRINTINGOFFSET  outData: POINT, the printable area's offset on the paper
// Returns a positive number on success, 0 for an escape the device does not
// know (or a device context that is not a printer), a negative SP_ code on
// failure.
int16_t Escape(HDC dc, int16_t escape, int16_t count, const void* inData, void* outData);

// Runs the driver's own setup dialog ("DeviceMode") for the device and port,
// on top of the active window; returns when the user closes it. False when
// the driver is not in the table.
bool PrinterDeviceMode(std::string_view driver, std::string_view device, std::string_view port);
