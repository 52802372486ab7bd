// The print dialog and the abort dialog, positions and sizes in dialog units.

#include "resources/print_dialog_ids.h"
#include "resources/print_dialogs.h"

#include "platform/user/user_types.h"

#include <array>

namespace {

using K = ControlKind;
namespace pd = print_dialog_id;
namespace ad = abort_dialog_id;

constexpr uint32_t kModalDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// Shown by the print job once it is filled in; no system menu to close it by.
constexpr uint32_t kAbortDialog = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

constexpr std::array<ControlTemplate, 6> kPrint{{
    {K::GroupBox, pd::OptionsGroup, "Print Options", 3, 0, 120, 57},
    {K::Static, pd::ScaleLabel, "Scale (5% - 100%):", 9, 21, 60, 8, SS_LEFT},
    {K::Edit, pd::Scale, "", 75, 18, 32, 12, WS_BORDER | WS_TABSTOP},
    {K::CheckBox, pd::CenterOnPage, "Center on Page", 9, 36, 108, 12, WS_TABSTOP},
    {K::DefPushButton, pd::Ok, "OK", 45, 63, 36, 12, WS_TABSTOP},
    {K::PushButton, pd::Cancel, "Cancel", 90, 63, 33, 12, WS_TABSTOP},
}};

constexpr std::array<ControlTemplate, 3> kAbort{{
    {K::Static, ad::PrintingLabel, "Printing...", 8, 8, 64, 8, SS_LEFT},
    {K::Static, ad::Progress, "0% Complete", 32, 24, 51, 8, SS_LEFT},
    {K::DefPushButton, ad::Cancel, "Cancel", 36, 44, 36, 12, WS_TABSTOP},
}};

constexpr std::array<DialogTemplate, 2> kPrintDialogs{{
    {pd::kTemplate, "Print", 48, 33, 128, 78, kModalDialog, kPrint},
    {ad::kTemplate, "Vantrel!", 63, 29, 110, 59, kAbortDialog, kAbort},
}};

}  // namespace

const std::span<const DialogTemplate> PrintDialogs{kPrintDialogs};
