/*
 * Matches names against the extensions PictureExtension gives, so its switch decides both which
 * names are recognised and which extension is handed out.
 */
#include "app/picture_format.h"

#include <algorithm>
#include <cctype>
#include <string>

std::optional<PictureFormat> PictureFormatNamed(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (PictureFormat format : kPictureFormats)
        if (lower == PictureExtension(format)) return format;
    return std::nullopt;
}

std::optional<PictureFormat> PictureFormatOfFileName(std::string_view fileName)
{
    // Only the part after the last slash is searched, so the dot in "out.svg/chart" names no
    // format.
    const size_t slash = fileName.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const size_t dot = last.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    // A trailing dot, as in "chart.", leaves an empty name, which matches no format.
    return PictureFormatNamed(last.substr(dot + 1));
}

std::string_view PictureExtension(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png: return "png";
    case PictureFormat::Wmf: return "wmf";
    case PictureFormat::Svg: return "svg";
    case PictureFormat::Pdf: return "pdf";
    }
    return "";
}
