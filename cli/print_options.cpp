/*
 * Defines the table that drives the command line of --print: each row pairs an option's spelling
 * and help text with a captureless function that writes into a PrintOptions. An option that is not
 * given leaves the struct's default. The table is constexpr, so the span handed out stays valid
 * for the whole run.
 */
#include "cli/print_options.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace {

constexpr int kLowestScale = 5;  // the print dialog's "Scale (5% - 100%)"
constexpr int kHighestScale = 100;

constexpr std::array<CommandOption<PrintOptions>, 3> kPrintOptions{{
    {"--scale", "P", "P percent of the printable area, 5 to 100 (default 95)",
     [](std::string_view value, PrintOptions& options) -> Problem {
         // A whole number: the dialog's reading of any text, cut to its
         // range, is the window's way, not a command line's.
         int percent = 0;
         const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), percent);
         // from_chars stops at the first character it cannot use, so the end check is what refuses
         // "50%", otherwise read as 50; "+50" and an empty value already give an error.
         if (error != std::errc{} || end != value.data() + value.size() || percent < kLowestScale ||
             percent > kHighestScale)
             return InvalidValue("--scale", value, "a whole number from 5 to 100");
         options.scalePercent = static_cast<int16_t>(percent);
         return {};
     }},
    {"--no-center", "", "at the printer's printing offset, not centred",
     [](std::string_view, PrintOptions& options) -> Problem {
         options.centered = 0;
         return {};
     }},
    {"--quiet", "", "no warnings about the data file on stderr",
     [](std::string_view, PrintOptions& options) -> Problem {
         options.quiet = true;
         return {};
     },
     "-q"},
}};

}  // namespace

std::span<const CommandOption<PrintOptions>> PrintOptionTable() { return kPrintOptions; }
