#pragma once
// The command numbers of the main window's menu and accelerators.

#include <cstdint>

namespace command {
constexpr uint16_t OpenData = 101;
constexpr uint16_t Exit = 110;
constexpr uint16_t PointChart = 120;
constexpr uint16_t LineChart = 130;
constexpr uint16_t BarChart = 140;
constexpr uint16_t About = 150;
constexpr uint16_t NoCommand = 160;  // Ctrl+S: nothing has this number
constexpr uint16_t Print = 180;
constexpr uint16_t ChartOptions = 200;
constexpr uint16_t CopyAndEmpty = 210;
constexpr uint16_t CopyToClipboard = 220;
constexpr uint16_t SavePictureAs = 230;
constexpr uint16_t FollowFile = 232;
constexpr uint16_t OtherSchemes = 240;
constexpr uint16_t GridOptions = 250;
constexpr uint16_t ShowGrid = 260;
constexpr uint16_t Help = 270;
constexpr uint16_t HowToUseHelp = 272;
constexpr uint16_t PrinterSetup = 280;
constexpr uint16_t SystemOptions = 290;
constexpr uint16_t AllColumns = 2000;
constexpr uint16_t FirstColumn = 4000;  // 4000 + i: column i
constexpr uint16_t LastColumn = 4999;
constexpr uint16_t FirstScheme = 5000;  // 5000 + i: colour scheme i
constexpr uint16_t SchemeSeparator = 6000;
constexpr int kSchemeItems = 8;  // 5000 to 5007
}  // namespace command
