#include "document/color_schemes.h"

#include "platform/kernel/decimal.h"
#include "platform/kernel/private_profile.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

char UpperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperCase(x) == UpperCase(y); });
}

// Upper-cases and trims the token in place; returns what is left of it.
std::string_view NormaliseToken(std::span<char> token)
{
    size_t length = std::find(token.begin(), token.end(), '\0') - token.begin();
    std::transform(token.begin(), token.begin() + length, token.begin(), UpperCase);
    auto isTrailingBlank = [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; };
    while (length > 0 && isTrailingBlank(token[length - 1]))
        token[--length] = '\0';
    size_t leading = 0;
    while (leading < length && (token[leading] == ' ' || token[leading] == '\t'))
        ++leading;
    std::copy(token.begin() + leading, token.begin() + length, token.begin());  // moves forward: safe
    length -= leading;
    if (length < token.size())
        token[length] = '\0';
    return std::string_view(token.data(), length);
}

// "(r|g|b)": a number after every '(' and '|'; later numbers overwrite blue.
COLORREF ParseParenthesisColor(std::string_view text)
{
    uint32_t channels[3] = {0, 0, 0};
    int count = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '(' && text[at] != '|')
            continue;
        channels[std::min(count, 2)] = DecimalPrefixValue(text.substr(at + 1));
        ++count;
    }
    if (count != 3)
        return 0;
    return RGB(static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
               static_cast<uint8_t>(channels[2]));
}

// Fills one scheme from its string: the first comma-separated field is the
// name, each later non-empty field a colour. Returns 1 if a colour name was
// not recognised. The string's commas are overwritten.
int FillScheme(std::span<char> text, ColorScheme& scheme)
{
    scheme = ColorScheme{};
    int result = 0;
    size_t length = std::find(text.begin(), text.end(), '\0') - text.begin();
    int field = 0;
    for (size_t at = 0; at < length;) {
        if (text[at] == ',') {
            ++at;
            continue;
        }
        size_t end = std::find(text.begin() + at, text.begin() + length, ',') - text.begin();
        if (end < text.size())
            text[end] = '\0';
        std::span<char> value = text.subspan(at, std::min(end + 1, text.size()) - at);
        if (field == 0) {
            size_t nameLength = std::min<size_t>(end - at, kSchemeNameSize - 1);
            std::copy_n(value.begin(), nameLength, scheme.name);
        } else if (field <= kSchemeColorCount) {
            COLORREF& color = scheme.colors[field - 1];
            if (ParseColorToken(value, color) == 1) {
                color = 0;
                result = 1;
            }
        }
        ++field;
        at = end + 1;
    }
    return result;
}

std::string SchemeKey(int k) { return "Scheme" + std::to_string(k); }

bool HoldsFirstScheme(const PrivateProfileSnapshot& settings)
{
    // As its text reads: up to a NUL, which a file may hold.
    const std::optional<std::string_view> first = settings.Value(kSchemeSection, SchemeKey(0));
    return first && !first->empty() && first->front() != '\0';
}

// The ten built-in schemes as keys Scheme0 to Scheme9, when the first is
// missing or empty; false when they were there.
bool SeedBuiltInSchemes(PrivateProfileSnapshot& settings)
{
    if (HoldsFirstScheme(settings))
        return false;
    for (int k = 0; k < kBuiltInSchemeCount; ++k)
        settings.Set(kSchemeSection, SchemeKey(k), BuiltInSchemes[k]);
    return true;
}

}  // namespace

COLORREF seriesColor(int column)
{
    const ColorScheme& scheme = SchemeTable[currentScheme >= 0 && currentScheme < kMaxSchemes ? currentScheme : 0];
    return scheme.colors[3 + column % 6];
}

int ParseColorToken(std::span<char> token, COLORREF& color)
{
    color = 0;
    std::string_view text = NormaliseToken(token);
    if (!text.empty() && text.front() == '(') {
        color = ParseParenthesisColor(text);
        return 0;
    }
    for (const ColorName& entry : ColorNameTable) {
        if (SameNameIgnoringCase(text, entry.name)) {
            color = entry.color;
            return 0;
        }
    }
    return 1;
}

int LoadColorSchemes(int16_t& count, std::span<ColorScheme, kMaxSchemes> table)
{
    PrivateProfileSnapshot settings = PrivateProfileSnapshot::Read(kSettingsFileName);
    return LoadColorSchemes(count, table, settings);
}

int LoadColorSchemes(int16_t& count, std::span<ColorScheme, kMaxSchemes> table, PrivateProfileSnapshot& settings)
{
    std::error_code problem = settings.error();
    // Seeding reads the file again under the lock: another instance may have
    // seeded it, or written other keys, since.
    if (!problem && !HoldsFirstScheme(settings))
        problem = UpdatePrivateProfile(kSettingsFileName, SeedBuiltInSchemes, &settings);
    settingsFileProblem.clear();
    if (problem) {
        settingsFileProblem = settings.path().string() + ": " + problem.message();
        SeedBuiltInSchemes(settings);  // in memory only
    }

    int result = 0;
    char buffer[kSchemeStringSize];
    count = 0;
    for (int k = 0; k < kMaxSchemes; ++k) {
        settings.GetString(kSchemeSection, SchemeKey(k), "", buffer);
        if (buffer[0] == '\0')
            continue;
        result |= FillScheme(buffer, table[static_cast<size_t>(count)]);
        ++count;
    }
    return result;
}
