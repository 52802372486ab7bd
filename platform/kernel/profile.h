#pragma once
// The platform's own settings file, "win.ini" in the settings folder
// ($XDG_CONFIG_HOME/vantrel/), read and written like any private settings
// file. Its one entry the program needs is the default printer,
// [windows] device=<device>,<driver>,<port>; when win.ini has no such entry
// the printer is the CUPS default destination, given as
// "<queue>,CUPS,<queue>". A "device=" entry that is present but empty means
// "no printer" and is not replaced by the CUPS default.

#include <span>
#include <string_view>

inline constexpr std::string_view kPlatformProfileName = "win.ini";

// As GetPrivateProfileString on win.ini, with the printer entry's fallback.
int GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                     std::span<char> buffer);

// As WritePrivateProfileString on win.ini.
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
