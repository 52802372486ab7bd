// The atomic file writer on its own: what a signal leaves behind, and the
// chains of links it follows or refuses.

#include "platform/kernel/atomic_file.h"

#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

size_t EntriesIn(const fs::path& folder)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

// SIGINT or SIGTERM in the middle of a replacement: the process still ends
// by that signal, the temporary file is gone and the old file is whole.
TEST(AtomicFile, ASignalRemovesTheTemporaryFile)
{
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        TemporaryFolder folder;
        const fs::path file = folder.Write("chart.wmf", "old picture");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(signal, SIG_DFL);
            AtomicFileReplacement replacement(file);
            replacement.write(std::string(1 << 20, 'x'));
            ::kill(::getpid(), signal);
            ::_exit(0);  // not reached: the signal ends the process
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(EntriesIn(folder.path()), 1u) << "no temporary file";
        EXPECT_EQ(ReadWholeFile(file), "old picture");
    }
}

TEST(AtomicFile, LinksThatLeadNowhereUsableAreRefused)
{
    TemporaryFolder folder;
    fs::create_symlink("loop-b", folder.path() / "loop-a");
    fs::create_symlink("loop-a", folder.path() / "loop-b");
    fs::create_directories(folder.path() / "sub");
    fs::create_symlink("sub", folder.path() / "to-folder");
    struct Case {
        const char* what;
        fs::path path;
        std::errc error;
    };
    const Case cases[] = {
        {"a loop of links", folder.path() / "loop-a", std::errc::too_many_symbolic_link_levels},
        {"a link to a folder", folder.path() / "to-folder", std::errc::is_a_directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::error_code error = ReplaceFileAtomically(c.path, "x");
        EXPECT_TRUE(error == c.error) << error.message();
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(c.path)));
    }
    EXPECT_EQ(EntriesIn(folder.path()), 4u) << "nothing made, nothing left";
    EXPECT_TRUE(fs::is_empty(folder.path() / "sub"));
}

}  // namespace
