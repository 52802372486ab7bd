/*
 * Runs command-line programs through the shell and collects what they leave in files in the
 * caller's folder. Paths are quoted into a command, and its exit status and output files are then
 * read back. The SVG conversion returns status, output and messages unjudged, while the PNG
 * decoding stops at the first failed stage and describes it in its error text.
 */
#include "tests/support/outside_programs.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ShellQuoted(std::string_view text)
{
    std::string quoted = "'";
    // Within single quotes the shell takes all but the quote itself literally, so a quote closes
    // the string, adds an escaped one and reopens it: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

int RunShell(const std::string& command)
{
    const int status = std::system(command.c_str());
    // Exit codes run from 0 to 255, so -1 can only mean no normal exit, such as a shell ended by a
    // signal.
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ProgramInstalled(std::string_view program)
{
    return RunShell("command -v " + ShellQuoted(program) + " >/dev/null 2>&1") == 0;
}

Wmf2SvgRun RunWmf2Svg(const std::filesystem::path& wmf, const std::filesystem::path& folder)
{
    const std::filesystem::path svg = folder / (wmf.stem().string() + "-wmf2svg.svg");
    const std::filesystem::path errors = folder / (wmf.stem().string() + "-wmf2svg.txt");
    Wmf2SvgRun run;
    run.status = RunShell("wmf2svg -o " + ShellQuoted(svg.string()) + " " + ShellQuoted(wmf.string()) + " 2>" +
                          ShellQuoted(errors.string()));
    run.svg = ReadWholeFile(svg);
    run.errors = ReadWholeFile(errors);
    return run;
}

OutsideDecodedPng DecodePngOutside(const std::filesystem::path& png, const std::filesystem::path& folder)
{
    // pngtopam writes grey pictures as PGM (a chart of greys and white is
    // one); ppmtoppm and pamdepth only make every answer an 8-bit PPM.
    const std::filesystem::path pnm = folder / (png.stem().string() + "-pngtopam.pnm");
    const std::filesystem::path ppm = folder / (png.stem().string() + "-pngtopam.ppm");
    const std::filesystem::path errors = folder / (png.stem().string() + "-pngtopam.txt");
    OutsideDecodedPng decoded;
    const int status = RunShell("pngtopam " + ShellQuoted(png.string()) + " >" + ShellQuoted(pnm.string()) + " 2>" +
                                ShellQuoted(errors.string()));
    if (status != 0) {
        decoded.error = "pngtopam failed (" + std::to_string(status) + "): " + ReadWholeFile(errors);
        return decoded;
    }
    if (RunShell("ppmtoppm <" + ShellQuoted(pnm.string()) + " | pamdepth 255 >" + ShellQuoted(ppm.string()) +
                 " 2>/dev/null") != 0) {
        decoded.error = "ppmtoppm or pamdepth failed";
        return decoded;
    }
    const std::string bytes = ReadWholeFile(ppm);
    std::istringstream header(bytes);
    std::string magic;
    int maximum = 0;
    header >> magic >> decoded.width >> decoded.height >> maximum;
    if (!header || magic != "P6" || maximum != 255) {
        decoded.error = "not an 8-bit PPM";
        return decoded;
    }
    // For "P6\n2 1\n255\n" reading stops at offset 10, so the pixels start at 11.
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;  // one blank after the maximum
    decoded.rgb = bytes.substr(std::min(start, bytes.size()));
    // On a mismatch rgb stays filled, so callers must check error first. A 2 by 1 picture needs 6
    // bytes.
    if (decoded.rgb.size() != static_cast<std::size_t>(decoded.width) * static_cast<std::size_t>(decoded.height) * 3)
        decoded.error = "the PPM holds " + std::to_string(decoded.rgb.size()) + " bytes of pixels";
    return decoded;
}
