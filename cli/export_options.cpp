/*
 * Turns the arguments after --export into an ExportOptions. The first argument is the output; the
 * rest go through the shared parser, which looks each option up in the table below and calls its
 * function to check the value and store it. The picture format is settled last, because an
 * explicit --format takes precedence over the output's extension. Parsing stops at the first
 * problem, and the options read before it stay stored, so the result is only complete when no
 * problem comes back.
 */
#include "cli/export_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A whole argument as an integer within [low, high].
std::optional<int> ParseInteger(std::string_view text, int low, int high)
{
    int value = 0;
    // from_chars skips no blanks and takes no plus sign, and it reports a number too big for int
    // as an error. Comparing end with the end of the text refuses trailing characters: "0x10"
    // stops after the 0 and is no number here.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// "A<separator>B" as two integers within [low, high].
std::optional<std::pair<int16_t, int16_t>> ParsePair(std::string_view text, char separator, int low, int high)
{
    // Splits at the first separator; a second one ends up in the right half, where ParseInteger
    // refuses it. "10x20x30" gives "10" and "20x30", so there is no pair.
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    const std::optional<int> a = ParseInteger(text.substr(0, at), low, high);
    const std::optional<int> b = ParseInteger(text.substr(at + 1), low, high);
    if (!a || !b) return std::nullopt;
    // The casts lose nothing as long as low and high lie within 16 bits, as they do for both
    // options that take a pair.
    return std::pair{static_cast<int16_t>(*a), static_cast<int16_t>(*b)};
}

// Stores a pair into two fields; a problem when the text is not one.
Problem SetPair(std::string_view name, std::string_view value, char separator, int low, int high,
                int16_t& first, int16_t& second, std::string_view expected)
{
    const auto pair = ParsePair(value, separator, low, high);
    if (!pair) return InvalidValue(name, value, expected);
    // Both fields are written together, after both halves have passed, so a bad second number does
    // not leave the first one changed.
    std::tie(first, second) = *pair;
    return {};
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

// An option whose value is one integer within [low, high], stored in a field.
template <int16_t ExportOptions::*field, int low, int high>
Problem SetNumber(std::string_view name, std::string_view value, ExportOptions& options,
                      std::string_view expected)
{
    std::optional<int> number = ParseInteger(value, low, high);
    if (!number)
        return InvalidValue(name, value, expected);
    // The limits are template arguments and have to fit 16 bits for this cast to keep the value.
    options.*field = static_cast<int16_t>(*number);
    return {};
}

// The field is optional so that an option left out differs from a given 0: the export then keeps
// the size the loader set in each column.
template <std::optional<int16_t> ExportOptions::*field>
Problem SetSizeCode(std::string_view name, std::string_view value, ExportOptions& options)
{
    std::optional<int> number = ParseInteger(value, -3, 0);
    if (!number)
        return InvalidValue(name, value, "0, -1, -2 or -3");
    options.*field = static_cast<int16_t>(*number);
    return {};
}

// The order here is the order of the help. An empty value name makes an entry a switch, which the
// parser refuses a value for. The functions capture nothing, so they convert to the plain function
// pointer of CommandOption. The array size has to follow the number of entries: one too large
// would add a blank row to the help. An option given twice keeps its last value.
constexpr std::array<CommandOption<ExportOptions>, 11> kExportOptions{{
    {"--format", "png|wmf|svg|pdf", "picture format (default: from OUT's extension)",
     [](std::string_view value, ExportOptions& options) -> Problem {
         // An unknown name leaves the format empty, which is what the next line tests.
         options.format = PictureFormatNamed(value);
         return options.format ? Problem() : InvalidValue("--format", value, "png, wmf, svg or pdf");
     }},
    {"--size", "WxH", "client area drawn for (default 640x480)",
     [](std::string_view value, ExportOptions& options) -> Problem {
         // The upper limit of 16384 also keeps both sides within the 16-bit fields.
         return SetPair("--size", value, 'x', 1, 16384, options.width, options.height, "WxH, 1 to 16384");
     }},
    {"--kind", "bar|line|point", "chart kind of every column (default bar)",
     [](std::string_view value, ExportOptions& options) -> Problem {
         std::optional<ChartKind> kind = KindOf(value);
         if (!kind)
             return InvalidValue("--kind", value, "bar, line or point");
         options.kind = *kind;
         return {};
     }},
    {"--style", "N", "style of that kind (default 0)",
     [](std::string_view value, ExportOptions& options) {
         // Only the 16-bit range is checked here. Whether the style exists depends on the kind,
         // and --kind may still follow, so the export checks that once all options are read.
         return SetNumber<&ExportOptions::style, 0, 32767>("--style", value, options, "a number from 0");
     }},
    {"--point-size", "0|-1|-2|-3", "Tiny, Small, Large, Very Large",
     [](std::string_view value, ExportOptions& options) {
         return SetSizeCode<&ExportOptions::pointSize>("--point-size", value, options);
     }},
    {"--line-width", "0|-1|-2|-3", "Hair Line, Thin, Thick, Very Thick",
     [](std::string_view value, ExportOptions& options) {
         return SetSizeCode<&ExportOptions::lineWidth>("--line-width", value, options);
     }},
    {"--bar-width", "P", "bar width in percent of its slot (default 100)",
     [](std::string_view value, ExportOptions& options) {
         return SetNumber<&ExportOptions::barWidthPercent, -32768, 32767>("--bar-width", value, options,
                                                                           "a 16-bit number");
     }},
    {"--scheme", "K", "colour scheme K of the settings file (default 0)",
     [](std::string_view value, ExportOptions& options) {
         // Held against the number of loaded schemes once they are read.
         return SetNumber<&ExportOptions::scheme, 0, 32767>("--scheme", value, options,
                                                             "the number of a loaded colour scheme");
     }},
    {"--no-grid", "", "no grid, zero line or axes",
     [](std::string_view, ExportOptions& options) -> Problem {
         options.showGrid = false;
         return {};
     }},
    {"--divisions", "H,V", "grid divisions (default 30,20)",
     [](std::string_view value, ExportOptions& options) -> Problem {
         return SetPair("--divisions", value, ',', -32768, 32767, options.horizontalDivisions,
                        options.verticalDivisions, "H,V");
     }},
    {"--quiet", "", "no warnings about the data file on stderr",
     [](std::string_view, ExportOptions& options) -> Problem {
         options.quiet = true;
         return {};
     },
     "-q"},
}};

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const CommandOption<ExportOptions>> ExportOptionTable() { return kExportOptions; }

namespace {

// The names of standard output itself: written in place like "-" (a pipe
// cannot be replaced, and a file opened for appending is appended to).
bool NamesStandardOutput(std::string_view name)
{
    return name == "/dev/stdout" || name == "/dev/fd/1" || name == "/proc/self/fd/1";
}

}  // namespace

Problem ParseExportOptions(std::span<char* const> arguments, ExportOptions& options)
{
    if (arguments.empty()) return Problem::BadArguments("--export needs an output file and a data file");
    // The first argument is taken as the output whatever it looks like, even with a leading '-';
    // the option parser starts after it.
    options.output = NamesStandardOutput(arguments[0]) ? "-" : arguments[0];
    std::vector<std::string> files;
    if (Problem problem = ParseCommandArguments(arguments.subspan(1), ExportOptionTable(), options, files))
        return problem;
    if (files.empty()) return Problem::BadArguments("--export needs a data file");
    if (files.size() > 1) return Problem::BadArguments("only one data file can be drawn: '" + files[1] + "'");
    options.dataFile = files[0];

    if (options.format) return {};
    if (options.output == "-")
        return Problem::BadArguments("--export -: name the picture format with --format png, wmf, svg or pdf");
    // The dot only starts an extension when it comes after the last slash. In "out.d/chart" the
    // dot is at 3 and the slash at 5, so the format stays unknown; "/tmp/a.png" has them at 6 and
    // 4 and gives "png".
    const size_t dot = options.output.rfind('.');
    const size_t slash = options.output.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        options.format = PictureFormatNamed(std::string_view(options.output).substr(dot + 1));
    if (!options.format)
        return Problem::BadArguments("cannot tell the picture format of '" + options.output +
                                     "' (use .png, .wmf, .svg or .pdf, or --format)");
    return {};
}
