#pragma once
// The names and control ids of the dialog templates, shared by the templates
// and the dialog procedures. In every options dialog 105 is OK and 109 is
// Cancel.

#include <cstdint>

namespace dialog_id {
constexpr uint16_t Ok = 105;
constexpr uint16_t Cancel = 109;
}  // namespace dialog_id

namespace fileopen_id {
inline constexpr char kTemplate[] = "FILEOPEN";
constexpr uint16_t FileNameLabel = 400;
constexpr uint16_t FileName = 110;       // the edit control: a name or a pattern
constexpr uint16_t FilesInLabel = 402;
constexpr uint16_t Directory = 111;      // the directory being listed
constexpr uint16_t FileList = 107;
constexpr uint16_t Open = 108;
constexpr uint16_t Cancel = 109;
}  // namespace fileopen_id

namespace save_picture_id {
inline constexpr char kTemplate[] = "SAVEPICTURE";
constexpr uint16_t FileNameLabel = 400;
constexpr uint16_t FileName = 110;       // the edit control: the picture's name, or a folder to go to
constexpr uint16_t FolderLabel = 402;
constexpr uint16_t Folder = 111;         // the folder being listed
constexpr uint16_t FileList = 107;       // its pictures of the chosen format and its subfolders
constexpr uint16_t FormatLabel = 403;
constexpr uint16_t FormatList = 112;
constexpr uint16_t Save = 108;
constexpr uint16_t Cancel = 109;
}  // namespace save_picture_id

namespace chart_options_id {
inline constexpr char kPointTemplate[] = "POINT_OPTIONS";
inline constexpr char kLineTemplate[] = "LINE_OPTIONS";
inline constexpr char kBarTemplate[] = "BAR_OPTIONS";
constexpr uint16_t TypeLabel = 115;
constexpr uint16_t StyleList = 120;      // point and line dialogs
constexpr uint16_t PreviewGroup = 117;
constexpr uint16_t SizeGroup = 128;
// Point sizes.
constexpr uint16_t Tiny = 139;
constexpr uint16_t Small = 136;
constexpr uint16_t Large = 140;
constexpr uint16_t VeryLarge = 142;
// Line widths.
constexpr uint16_t HairLine = 137;
constexpr uint16_t Thin = 131;
constexpr uint16_t Thick = 132;
constexpr uint16_t VeryThick = 135;
// The bar dialog.
constexpr uint16_t BarStyleList = 118;
constexpr uint16_t BarWidthGroup = 120;
constexpr uint16_t BarWidthLabel = 121;
constexpr uint16_t BarWidth = 112;
}  // namespace chart_options_id

namespace color_scheme_id {
inline constexpr char kTemplate[] = "COLORSCHEME";
constexpr uint16_t SchemeList = 104;
constexpr uint16_t PreviewLabel = 113;
constexpr uint16_t ListLabel = 114;
}  // namespace color_scheme_id

namespace grid_options_id {
inline constexpr char kTemplate[] = "GRID_OPTIONS";
constexpr uint16_t GridGroup = 128;
constexpr uint16_t ShowHorizontalGrid = 134;
constexpr uint16_t ShowVerticalGrid = 133;
constexpr uint16_t SpacingGroup = 115;
constexpr uint16_t HorizontalLabel = 101;
constexpr uint16_t HorizontalDivisions = 113;
constexpr uint16_t VerticalLabel = 120;
constexpr uint16_t VerticalDivisions = 114;
constexpr uint16_t AxisGroup = 117;
constexpr uint16_t ShowLeftAxis = 126;
constexpr uint16_t ShowRightAxis = 124;
constexpr uint16_t ShowTopAxis = 129;
constexpr uint16_t ShowBottomAxis = 127;
}  // namespace grid_options_id

namespace system_options_id {
inline constexpr char kTemplate[] = "SYSTEM_OPTIONS";
constexpr uint16_t ClipboardGroup = 101;
constexpr uint16_t CopyMetafile = 146;
constexpr uint16_t CopyBitmap = 145;
}  // namespace system_options_id
