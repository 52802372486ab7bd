// The dialog templates, positions and sizes in dialog units.

#include "resources/dialog_ids.h"
#include "resources/menus.h"

#include "platform/user/user_types.h"

namespace {

using K = ControlKind;

// There is no WS_THICKFRAME, so the user cannot resize a dialog and the fixed control positions
// below always fit their frame.
constexpr uint32_t kModalDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// Without LBS_NOTIFY a list box would not tell its dialog of selections and double clicks.
// LBS_SORT is left out, so items stay in the order they are added.
constexpr uint32_t kNotifyingList = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

namespace fo = fileopen_id;
// The order of rows is also the tab order among the WS_TABSTOP controls. The array size must match
// the rows: too many fail to build, too few leave a default entry at the end. The buttons use this
// dialog's own ids, where the accepting button is 108, not dialog_id::Ok. The directory text is
// empty here and has to be filled at run time.
constexpr std::array<ControlTemplate, 7> kFileOpen{{
    {K::Static, fo::FileNameLabel, "Filename:", 5, 2, 60, 10, SS_LEFT},
    {K::Edit, fo::FileName, "", 6, 12, 156, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {K::Static, fo::FilesInLabel, "Files in", 4, 28, 32, 10, SS_LEFT},
    {K::Static, fo::Directory, "", 33, 28, 96, 8, SS_LEFT},
    {K::ListBox, fo::FileList, nullptr, 6, 39, 87, 113, kNotifyingList},
    {K::DefPushButton, fo::Open, "&Open", 108, 39, 45, 12, WS_TABSTOP},
    {K::PushButton, fo::Cancel, "Cancel", 108, 54, 45, 12, WS_TABSTOP},
}};

// The open dialog's layout, with the picture formats below the buttons.
namespace sp = save_picture_id;
// The format list ends at x = 100 + 62 = 162, level with the right edge of the name field (6 +
// 156). The folder text is 130 units wide, against 96 for the directory in the open dialog.
constexpr std::array<ControlTemplate, 9> kSavePicture{{
    {K::Static, sp::FileNameLabel, "Filename:", 5, 2, 60, 10, SS_LEFT},
    {K::Edit, sp::FileName, "", 6, 12, 156, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {K::Static, sp::FolderLabel, "Folder", 4, 28, 32, 10, SS_LEFT},
    {K::Static, sp::Folder, "", 33, 28, 130, 8, SS_LEFT},
    {K::ListBox, sp::FileList, nullptr, 6, 39, 87, 113, kNotifyingList},
    {K::DefPushButton, sp::Save, "&Save", 108, 39, 45, 12, WS_TABSTOP},
    {K::PushButton, sp::Cancel, "Cancel", 108, 54, 45, 12, WS_TABSTOP},
    {K::Static, sp::FormatLabel, "Format:", 100, 74, 60, 10, SS_LEFT},
    {K::ListBox, sp::FormatList, nullptr, 100, 84, 62, 44, kNotifyingList},
}};

namespace co = chart_options_id;
// WS_GROUP on the first radio button starts the group that the arrow keys move in, and it runs to
// the next WS_GROUP or the end. A control added after the last button would join it unless it has
// WS_GROUP itself. The buttons step 12 units down, from 52 to 88, so a fifth at 100 would end at
// 112, below the group box's bottom edge at 109.
constexpr std::array<ControlTemplate, 10> kPointOptions{{
    {K::Static, co::TypeLabel, "Point Type:", 4, 4, 48, 8, SS_LEFT},
    {K::ListBox, co::StyleList, nullptr, 4, 12, 92, 97, kNotifyingList},
    {K::DefPushButton, dialog_id::Ok, "OK", 116, 8, 36, 12, WS_TABSTOP},
    {K::PushButton, dialog_id::Cancel, "Cancel", 116, 24, 36, 12, WS_TABSTOP},
    {K::GroupBox, co::PreviewGroup, "Preview", 4, 112, 164, 52},
    {K::GroupBox, co::SizeGroup, "Point Size", 104, 40, 64, 69},
    {K::RadioButton, co::Tiny, "Tiny", 113, 52, 44, 12, WS_GROUP | WS_TABSTOP},
    {K::RadioButton, co::Small, "Small", 112, 64, 40, 12},
    {K::RadioButton, co::Large, "Large", 112, 76, 44, 12},
    {K::RadioButton, co::VeryLarge, "Very Large", 112, 88, 48, 12},
}};

// Shares its positions and its list, preview and size group ids with the point dialog; the radio
// ids differ. Those ids do not rise with the rows (137, 131, 132, 135), so a choice has to be
// matched by id, not worked out from its position.
constexpr std::array<ControlTemplate, 10> kLineOptions{{
    {K::Static, co::TypeLabel, "Line Type:", 4, 4, 48, 8, SS_LEFT},
    {K::ListBox, co::StyleList, nullptr, 4, 12, 92, 97, kNotifyingList},
    {K::DefPushButton, dialog_id::Ok, "OK", 116, 8, 36, 12, WS_TABSTOP},
    {K::PushButton, dialog_id::Cancel, "Cancel", 116, 24, 36, 12, WS_TABSTOP},
    {K::GroupBox, co::PreviewGroup, "Preview", 4, 112, 164, 52},
    {K::GroupBox, co::SizeGroup, "Line Width", 104, 40, 64, 69},
    {K::RadioButton, co::HairLine, "Hair Line", 112, 52, 44, 12, WS_GROUP | WS_TABSTOP},
    {K::RadioButton, co::Thin, "Thin ", 112, 64, 40, 12},
    {K::RadioButton, co::Thick, "Thick", 112, 76, 44, 12},
    {K::RadioButton, co::VeryThick, "Very Thick", 112, 88, 48, 12},
}};

// The list has an id of its own, 118, because 120, the style list in the point and line dialogs,
// is the width group here. LBS_USETABSTOPS makes the list expand tab characters in its items. The
// width field has no ES_NUMBER, so the text read from it need not be a number.
constexpr std::array<ControlTemplate, 8> kBarOptions{{
    {K::Static, co::TypeLabel, "Bar Type:", 4, 4, 48, 8, SS_LEFT},
    {K::ListBox, co::BarStyleList, nullptr, 5, 15, 109, 89, kNotifyingList | LBS_USETABSTOPS},
    {K::DefPushButton, dialog_id::Ok, "OK", 124, 4, 36, 12, WS_TABSTOP},
    {K::PushButton, dialog_id::Cancel, "Cancel", 124, 20, 36, 12, WS_TABSTOP},
    {K::GroupBox, co::BarWidthGroup, "Bar Width", 6, 105, 162, 33},
    {K::Static, co::BarWidthLabel, "Percentage of Full Width:", 12, 120, 84, 8, SS_LEFT},
    {K::Edit, co::BarWidth, "", 108, 117, 32, 12, WS_BORDER | WS_TABSTOP},
    {K::GroupBox, co::PreviewGroup, "Preview", 115, 35, 54, 69},
}};

namespace cs = color_scheme_id;
// The list comes first, ahead of its own label, which makes it the first tab stop. No control lies
// below the "Preview:" label, so a preview there has to be drawn by code.
constexpr std::array<ControlTemplate, 5> kColorScheme{{
    {K::ListBox, cs::SchemeList, nullptr, 6, 12, 100, 137, kNotifyingList},
    {K::DefPushButton, dialog_id::Ok, "&OK", 126, 12, 42, 12, WS_TABSTOP},
    {K::PushButton, dialog_id::Cancel, "&Cancel", 126, 30, 42, 12, WS_TABSTOP},
    {K::Static, cs::PreviewLabel, "Preview:", 112, 74, 36, 9, SS_LEFT},
    {K::Static, cs::ListLabel, "Color Schemes:", 7, 2, 75, 9, SS_LEFT},
}};

namespace go = grid_options_id;
// Each check box is a tab stop of its own, since the choices are independent, unlike radio
// buttons. The two division labels are 18 units high so that their text can wrap onto a second
// line beside the edit fields. The upper group boxes end at x = 132 to leave room for the buttons
// at 144.
constexpr std::array<ControlTemplate, 15> kGridOptions{{
    {K::GroupBox, go::GridGroup, "Grid", 3, 3, 129, 42},
    {K::CheckBox, go::ShowHorizontalGrid, "Show Horizontal Grid", 12, 15, 81, 12, WS_TABSTOP},
    {K::CheckBox, go::ShowVerticalGrid, "Show Vertical Grid", 12, 27, 72, 12, WS_TABSTOP},
    {K::GroupBox, go::SpacingGroup, "Grid Spacing", 3, 45, 129, 57},
    {K::Static, go::HorizontalLabel, "Number of Horizontal Divisions:", 9, 57, 72, 18, SS_LEFT},
    {K::Edit, go::HorizontalDivisions, "", 87, 57, 32, 12, WS_BORDER | WS_TABSTOP},
    {K::Static, go::VerticalLabel, "Number of Vertical Divisions:", 9, 78, 72, 18, SS_LEFT},
    {K::Edit, go::VerticalDivisions, "", 87, 81, 32, 12, WS_BORDER | WS_TABSTOP},
    {K::GroupBox, go::AxisGroup, "Axis Selection", 3, 105, 183, 42},
    {K::CheckBox, go::ShowLeftAxis, "Show Left Axis", 15, 117, 72, 12, WS_TABSTOP},
    {K::CheckBox, go::ShowRightAxis, "Show Right Axis", 99, 117, 66, 12, WS_TABSTOP},
    {K::CheckBox, go::ShowTopAxis, "Show Top Axis", 15, 129, 60, 12, WS_TABSTOP},
    {K::CheckBox, go::ShowBottomAxis, "Show Bottom Axis", 99, 129, 81, 12, WS_TABSTOP},
    {K::DefPushButton, dialog_id::Ok, "OK", 144, 9, 36, 12, WS_TABSTOP},
    {K::PushButton, dialog_id::Cancel, "Cancel", 144, 24, 36, 12, WS_TABSTOP},
}};

namespace so = system_options_id;
// The formats are check boxes, not radio buttons, so the template allows both, one or neither to
// be ticked.
constexpr std::array<ControlTemplate, 5> kSystemOptions{{
    {K::GroupBox, so::ClipboardGroup, "Clipboard Options", 4, 0, 124, 52},
    {K::CheckBox, so::CopyMetafile, "Copy Picture (Metafile) format", 12, 16, 108, 12, WS_TABSTOP},
    {K::CheckBox, so::CopyBitmap, "Copy Bitmap format", 12, 28, 108, 12, WS_TABSTOP},
    {K::DefPushButton, dialog_id::Ok, "OK", 48, 56, 36, 12, WS_TABSTOP},
    {K::PushButton, dialog_id::Cancel, "Cancel", 92, 56, 36, 12, WS_TABSTOP},
}};

// Each row ties a template name to its caption, position, size, style and controls. Control ids
// need to be unique only within one row's dialog: 112 is the format list when saving a picture and
// the width field in the bar options.
constexpr std::array<DialogTemplate, 8> kDialogs{{
    {fo::kTemplate, "Open ", 28, 15, 168, 159, kModalDialog, kFileOpen},
    {sp::kTemplate, "Save Picture As", 28, 15, 168, 159, kModalDialog, kSavePicture},
    {co::kPointTemplate, "Point Chart Options", 42, 31, 172, 168, kModalDialog, kPointOptions},
    {co::kLineTemplate, "Line Chart Options", 42, 31, 172, 168, kModalDialog, kLineOptions},
    {co::kBarTemplate, "Bar Chart Options", 45, 37, 174, 141, kModalDialog, kBarOptions},
    {cs::kTemplate, "Select Color Scheme", 55, 24, 180, 152, kModalDialog, kColorScheme},
    {go::kTemplate, "Grid Options", 33, 23, 189, 150, kModalDialog, kGridOptions},
    {so::kTemplate, "System Options", 83, 44, 132, 72, kModalDialog, kSystemOptions},
}};

}  // namespace

// The span only views kDialogs, which has static storage and so outlives every use. Its length
// comes from the array, so a new dialog needs a row and a larger array size above, and no change
// here.
const std::span<const DialogTemplate> ProgramDialogs{kDialogs};
