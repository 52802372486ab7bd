#include "cli/export_options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// A whole argument as an integer within [low, high].
std::optional<int> ParseInteger(std::string_view text, int low, int high)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// "A<separator>B" as two integers within [low, high].
bool ParsePair(std::string_view text, char separator, int low, int high, int16_t& first, int16_t& second)
{
    size_t at = text.find(separator);
    if (at == std::string_view::npos)
        return false;
    std::optional<int> a = ParseInteger(text.substr(0, at), low, high);
    std::optional<int> b = ParseInteger(text.substr(at + 1), low, high);
    if (!a || !b)
        return false;
    first = static_cast<int16_t>(*a);
    second = static_cast<int16_t>(*b);
    return true;
}

std::optional<PictureFormat> FormatOf(std::string_view path)
{
    size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    std::string extension(path.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "png")
        return PictureFormat::Png;
    if (extension == "wmf")
        return PictureFormat::Wmf;
    if (extension == "svg")
        return PictureFormat::Svg;
    if (extension == "pdf")
        return PictureFormat::Pdf;
    return std::nullopt;
}

std::optional<ChartKind> KindOf(std::string_view name)
{
    if (name == "bar")
        return ChartKind::Bar;
    if (name == "line")
        return ChartKind::Line;
    if (name == "point")
        return ChartKind::Point;
    return std::nullopt;
}

// Applies one option with its value; returns an error message or "".
std::string ApplyOption(std::string_view name, std::string_view value, ExportOptions& options)
{
    auto bad = [&](std::string_view expected) {
        return "invalid value for " + std::string(name) + ": '" + std::string(value) + "' (" +
               std::string(expected) + ")";
    };
    if (name == "--size")
        return ParsePair(value, 'x', 1, 16384, options.width, options.height) ? "" : bad("WxH, 1 to 16384");
    if (name == "--kind") {
        std::optional<ChartKind> kind = KindOf(value);
        if (!kind)
            return bad("bar, line or point");
        options.kind = *kind;
        return "";
    }
    if (name == "--divisions")
        return ParsePair(value, ',', -32768, 32767, options.horizontalDivisions, options.verticalDivisions)
                   ? ""
                   : bad("H,V");
    std::optional<int> number;
    if (name == "--style" && (number = ParseInteger(value, 0, 32767)))
        options.style = static_cast<int16_t>(*number);
    else if (name == "--point-size" && (number = ParseInteger(value, -3, 0)))
        options.pointSize = static_cast<int16_t>(*number);
    else if (name == "--line-width" && (number = ParseInteger(value, -3, 0)))
        options.lineWidth = static_cast<int16_t>(*number);
    else if (name == "--bar-width" && (number = ParseInteger(value, -32768, 32767)))
        options.barWidthPercent = static_cast<int16_t>(*number);
    else if (name == "--scheme" && (number = ParseInteger(value, 0, 39)))
        options.scheme = static_cast<int16_t>(*number);
    else if (name == "--style" || name == "--scheme")
        return bad("a number from 0");
    else if (name == "--point-size" || name == "--line-width")
        return bad("0, -1, -2 or -3");
    else if (name == "--bar-width")
        return bad("a 16-bit number");
    else
        return "unknown option: " + std::string(name);
    return "";
}

bool TakesValue(std::string_view name)
{
    for (std::string_view known : {"--size", "--kind", "--style", "--point-size", "--line-width", "--bar-width",
                                   "--scheme", "--divisions"})
        if (name == known)
            return true;
    return false;
}

}  // namespace

std::string ParseExportOptions(std::span<char* const> arguments, ExportOptions& options)
{
    if (arguments.empty())
        return "--export needs an output file and a data file";
    options.output = arguments[0];
    std::optional<PictureFormat> format = FormatOf(options.output);
    if (!format)
        return "cannot tell the picture format of '" + options.output + "' (use .png, .wmf, .svg or .pdf)";
    options.format = *format;

    for (size_t i = 1; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument == "--no-grid") {
            options.showGrid = false;
            continue;
        }
        if (!argument.starts_with("--") || argument == "-") {
            if (!options.dataFile.empty())
                return "only one data file can be drawn: '" + std::string(argument) + "'";
            options.dataFile = argument;
            continue;
        }
        std::string_view name = argument.substr(0, argument.find('='));
        std::string_view value;
        if (name.size() < argument.size()) {
            value = argument.substr(name.size() + 1);
        } else if (TakesValue(name)) {
            if (++i == arguments.size())
                return std::string(name) + " needs a value";
            value = arguments[i];
        }
        if (std::string error = ApplyOption(name, value, options); !error.empty())
            return error;
    }
    if (options.dataFile.empty())
        return "--export needs a data file";
    return "";
}
