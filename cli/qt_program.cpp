/*
 * Replaces the running process with the Qt-linked program: the process's own path gives a folder,
 * the folder gives two candidate paths, and the first one that is executable is run.
 */
#include "cli/qt_program.h"

#include "cli/problem.h"
#include "platform/kernel/file_errors.h"

#include <cstdio>
#include <system_error>
#include <unistd.h>

namespace {

// The program's own file, through its links; empty if the system will not say.
std::filesystem::path RunningProgram()
{
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

}  // namespace

std::filesystem::path QtProgramFor(const std::filesystem::path& self)
{
    const std::filesystem::path folder = self.parent_path();
    // A program in the same folder wins over the one at the install-relative path.
    for (const std::filesystem::path& candidate :
         {folder / VANTREL_QT_PROGRAM_NAME, folder / VANTREL_QT_PROGRAM_FROM_BINDIR}) {
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

int RunQtProgram(char** argv)
{
    const std::filesystem::path self = RunningProgram();
    if (self.empty()) return Report(Problem::Failed("cannot find its own program file: /proc/self/exe"));
    const std::filesystem::path program = QtProgramFor(self);
    if (program.empty())
        return Report(Problem::Failed("the window program is missing (" +
                                      (self.parent_path() / VANTREL_QT_PROGRAM_FROM_BINDIR).string() + ")"));
    // A successful execv discards this process's memory, unwritten stdio buffers included, so they
    // are flushed first; the line after it is reached only on failure.
    std::fflush(nullptr);
    ::execv(program.c_str(), argv);
    return Report(Problem::InFile(program.string(), LastSystemError()));
}
