#pragma once
// The drawing state every drawing routine shares (DrawContext, declared with
// the rest of the layer's state in render/render_state.h) and the one step
// on it that every renderer ends with.

#include "render/render_state.h"

// Selects the objects a routine replaced back into hdc, unless a metafile is
// being recorded, which never records such a re-selection.
void RestoreSavedObjects();
