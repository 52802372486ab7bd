#pragma once
// Reading back what a test wrote, and running the programs that are not ours
// (shell commands, wmf2svg) that check our output as another user of it
// would.

#include <filesystem>
#include <string>
#include <string_view>

// The whole file, as bytes; "" when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

// The text as one word of a shell command, whatever it holds.
std::string ShellQuoted(std::string_view text);

// Runs the command with /bin/sh: its exit status, or -1 when it did not exit.
int RunShell(const std::string& command);

// Whether the program is on PATH.
bool ProgramInstalled(std::string_view program);

// wmf2svg run on a metafile file: its exit status, the SVG it wrote (into
// the given folder) and what it said on stderr.
struct Wmf2SvgRun {
    int status = -1;
    std::string svg;
    std::string errors;
};
Wmf2SvgRun RunWmf2Svg(const std::filesystem::path& wmf, const std::filesystem::path& folder);

// A PNG file as pngtopam (netpbm, libpng) decodes it in a process of its
// own: rows of 8-bit red, green and blue, or, when it fails, why.
struct OutsideDecodedPng {
    int width = 0;
    int height = 0;
    std::string rgb;
    std::string error;
};
OutsideDecodedPng DecodePngOutside(const std::filesystem::path& png, const std::filesystem::path& folder);
