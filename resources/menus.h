#pragma once
// The program's menus, accelerator tables and dialog templates: the
// resource script as C++ tables.

#include "platform/user/resource_types.h"

#include <array>

inline constexpr char kChartMenuName[] = "ChartMenu";
inline constexpr char kAccelTableName[] = "ACCEL_TABLE";

extern const std::array<MenuTemplate, 1> ProgramMenus;
extern const std::array<AcceleratorTemplate, 1> ProgramAccelerators;
// The dialog templates; each dialog adds its own.
extern const std::span<const DialogTemplate> ProgramDialogs;
