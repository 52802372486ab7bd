#pragma once
// Recording bar drawings for tests: a style routine on its own with the
// brushes and pen a renderer would have selected, and the recorded call
// stream with object slots replaced by readable names.

#include <cstdint>
#include <map>
#include <string>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/metafile/metafile_codec.h"

// The colours the style recordings draw with.
constexpr COLORREF kFace = 0x00C08040;
constexpr COLORREF kLight = 0x00FFC080;
constexpr COLORREF kDark = 0x00804000;
constexpr COLORREF kOutline = 0x00102030;

// Names for recorded objects by colour; any other object is named by its
// kind and colour ("brush 0x00FFFFFF", "pen 0x00000000"), a null pen
// "NULL_PEN" and a region by its box ("region 97 47 144 201").
struct ObjectNames {
    std::map<COLORREF, std::string> brushes;
    std::map<COLORREF, std::string> pens;
};

// brush, lightBrush, darkBrush and pen of the style recordings, and the stock
// WHITE_BRUSH.
const ObjectNames& StyleObjectNames();

// The records of a recording as the dump shows them, with the object and
// clip records folded in: creations vanish, "SELECTOBJECT n" becomes
// "select <name>", "DELETEOBJECT n" "delete <name>", and every change of the
// clip (a region selected, a saved state narrowed, a state restored)
// "clip <box>" of the clip it leaves, "clip 0 0 32000 32000" for the whole
// device. Drawing records stay as they are.
std::string Symbolic(const gdi::wmf::RecordList& recording, const ObjectNames& names = {});

// The records of a finished recording.
gdi::wmf::RecordList RecordsOf(HMETAFILE metafile);

// Draws bar style `style` on (left, top, right, bottom) into a fresh
// recording, with kFace, kLight and kDark brushes and a kOutline pen made and
// the brush and pen selected first (those two selections are not returned),
// and returns the symbolic stream of the style's own calls.
// Makes the kFace, kLight and kDark brushes and the kOutline pen the bar
// styles draw with, into DrawContext, and selects the face and the pen into
// dc, which becomes DrawContext's device (recording or not).
void SelectStyleObjects(HDC dc, bool recording);

std::string RecordStyle(int16_t style, int16_t left, int16_t top, int16_t right, int16_t bottom);

// Resets the program state and the drawing state for a bar test.
void ResetForBarTest();
