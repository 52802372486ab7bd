// The point and line options dialogs: their buttons, codes and previews.

#include "options/chart_option_previews.h"
#include "options/chart_options_dialogs.h"
#include "options/sized_style_dialog.h"
#include "render/line_chart.h"
#include "render/point_chart.h"
#include "resources/dialog_ids.h"

namespace {

namespace id = chart_options_id;

// The stored codes fall from 0 to -3 as the marker grows, while the preview needs real sizes: code
// -2, for example, is drawn at 12. With no button checked the preview uses 4.
constexpr SizedStyleDialog kPointDialog{
    PointStyleName,
    {{{id::Tiny, 0, 4}, {id::Small, -1, 8}, {id::Large, -2, 12}, {id::VeryLarge, -3, 16}}},
    id::Small,
    id::VeryLarge,
    &DataColumn::pointSize,
    4,
    DrawPointPreview,
};

// Small code numbers again stand for thicker lines, so -3 is drawn at 16. The button range runs
// from Thin to HairLine: it bounds control ids, not thicknesses.
constexpr SizedStyleDialog kLineDialog{
    LineStyleName,
    {{{id::HairLine, 0, 1}, {id::Thin, -1, 5}, {id::Thick, -2, 8}, {id::VeryThick, -3, 16}}},
    id::Thin,
    id::HairLine,
    &DataColumn::lineWidth,
    1,
    DrawLinePreview,
};

}  // namespace

int16_t POINTOPTIONS(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return SizedStyleDialogProc(kPointDialog, dialog, message, wParam, lParam);
}

int16_t LINEOPTIONS(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return SizedStyleDialogProc(kLineDialog, dialog, message, wParam, lParam);
}
