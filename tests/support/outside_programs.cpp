/*
 * Builds shell commands from quoted names and paths, runs them, and reads back as bytes the files
 * they leave.
 */
#include "tests/support/outside_programs.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ShellQuoted(std::string_view text)
{
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped
    // quote and reopens it: a'b becomes 'a'\''b'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

int RunShell(const std::string& command)
{
    const int status = std::system(command.c_str());
    // The exit code is only meaningful after a normal exit; a shell ended by a signal gives -1.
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
    // An SVG that was never written reads as "", so status and errors tell why.
    run.svg = ReadWholeFile(svg);
    run.errors = ReadWholeFile(errors);
    return run;
}
