#pragma once
// The names and control ids of the print dialog and the abort dialog.

#include <cstdint>

namespace print_dialog_id {
inline constexpr char kTemplate[] = "PRINT";
constexpr uint16_t OptionsGroup = 100;
constexpr uint16_t ScaleLabel = 101;
constexpr uint16_t Scale = 115;
constexpr uint16_t CenterOnPage = 147;
constexpr uint16_t Ok = 105;
constexpr uint16_t Cancel = 109;
}  // namespace print_dialog_id

namespace abort_dialog_id {
inline constexpr char kTemplate[] = "ABORTDLG";
inline constexpr char kRequestedName[] = "AbortDlg";  // names match without regard to case
constexpr uint16_t PrintingLabel = 101;
constexpr uint16_t Progress = 103;
constexpr uint16_t Cancel = 105;  // the dialog's only button
}  // namespace abort_dialog_id
