#pragma once
// Private settings files of the usual form: "[Section]" lines, then
// "key=value" lines. Section and key names match without regard to case.
//
// A file is named without a directory ("VANTREL.INI") and lives in
// $XDG_CONFIG_HOME/vantrel/ (default ~/.config/vantrel/); an existing file
// there whose name differs only in case is used. Every write replaces the file
// atomically (a temporary file renamed over it), so an interrupted write never
// leaves a half-written file behind.

#include <filesystem>
#include <span>
#include <string_view>

// Copies the key's value, or defaultValue when the key or the file is missing,
// into buffer, cut to buffer.size() - 1 characters and NUL-terminated.
// Returns the number of characters copied.
int GetPrivateProfileString(std::string_view section, std::string_view key,
                            std::string_view defaultValue, std::span<char> buffer,
                            std::string_view fileName);

// The key's value read by the standard decimal conversion (low 16 bits), or
// defaultValue when the key or the file is missing.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         std::string_view fileName);

// Sets the key's value, creating the folder, the file and the section when
// needed. Returns false when the file could not be written; the old file is
// then left as it was.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName);

// Where a settings file of that name is read and written.
std::filesystem::path PrivateProfilePath(std::string_view fileName);
