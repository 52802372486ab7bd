#include "render/fast_drawing.h"

FastDrawingSettings FastDrawing{};
