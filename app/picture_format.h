#pragma once
// The formats a chart's picture is written in, shared by `vantrel --export`
// and the window's Save Picture As.

#include <array>
#include <optional>
#include <string_view>

enum class PictureFormat { Png, Wmf, Svg, Pdf };

// In the order the Save Picture As dialog lists them.
inline constexpr std::array<PictureFormat, 4> kPictureFormats{PictureFormat::Png, PictureFormat::Wmf,
                                                              PictureFormat::Svg, PictureFormat::Pdf};

// The format of a name (png, wmf, svg, pdf; any case), if it is one.
std::optional<PictureFormat> PictureFormatNamed(std::string_view name);

// The format a file name's extension names ("chart.SVG": svg), if any.
std::optional<PictureFormat> PictureFormatOfFileName(std::string_view fileName);

// "png", "wmf", "svg", "pdf": the extension a file of the format is given.
std::string_view PictureExtension(PictureFormat format);
