// The PDF picture is streamed to its file: however large the page, the
// program's peak resident size stays small. Measured from outside, as the
// largest resident size the kernel reports for the finished process.

#include "tests/cli/run_vantrel.h"
#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VANTREL_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VANTREL_SANITIZED 1
#endif

constexpr long kMostPeakKiB = 100 * 1024;

struct Finished {
    int status = -1;  // the exit status; -1 when it did not exit
    long peakKiB = 0; // the largest resident size of the process
};

// Runs the shell command, which ends by exec'ing the program, and waits for
// it; the peak covers the program and every child it waited for.
Finished RunMeasured(const std::string& command)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    Finished finished;
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return finished;
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    finished.peakKiB = usage.ru_maxrss;
    return finished;
}

// 16384 rows of 40 columns, all different.
std::string ManyBars(const TemporaryFolder& folder)
{
    std::string rows;
    for (int row = 0; row < 16384; ++row) {
        for (int column = 0; column < 40; ++column) rows += std::to_string((row * 7 + column * 13) % 97 + 1) + " ";
        rows += "\n";
    }
    return folder.Write("many.dat", rows);
}

class PdfPeakMemoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifdef VANTREL_SANITIZED
        GTEST_SKIP() << "a sanitizer's shadow memory and quarantine make the resident size another one";
#endif
    }
    TemporaryConfigHome home;  // the children inherit it: no user settings are touched
    TemporaryFolder files;
};

TEST_F(PdfPeakMemoryTest, AHugeExportStaysSmall)
{
    const std::string data = ManyBars(files);
    const std::string out = (files.path() / "chart.pdf").string();
    const Finished finished = RunMeasured("exec " + std::string(VANTREL_EXECUTABLE) + " --export " + ShellQuoted(out) +
                                          " --size 16384x16384 --kind bar --style 14 " + ShellQuoted(data));
    ASSERT_EQ(finished.status, 0);
    EXPECT_EQ(ReadWholeFile(out).substr(0, 5), "%PDF-");
    EXPECT_LT(finished.peakKiB, kMostPeakKiB);
    std::printf("--export x.pdf 16384x16384, 40 columns of bar style 14: peak %ld KiB\n", finished.peakKiB);
}

// The PDF printer's page of the same data (in the chart the settings give),
// through the window program the
// batch program hands printing to.
TEST_F(PdfPeakMemoryTest, APrintedPageOfManyBarsStaysSmall)
{
    const std::string data = ManyBars(files);
    const std::string port = (files.path() / "printed.pdf").string();
    home.WriteSettings("[windows]\ndevice=Paper,PDF," + port + "\n", "win.ini");
    const Finished finished = RunMeasured("PAPERSIZE=a4 QT_QPA_PLATFORM=offscreen exec " +
                                          std::string(VANTREL_EXECUTABLE) + " --print " + ShellQuoted(data) +
                                          " >/dev/null 2>&1");
    ASSERT_EQ(finished.status, 0);
    EXPECT_EQ(ReadWholeFile(port).substr(0, 5), "%PDF-");
    EXPECT_LT(finished.peakKiB, kMostPeakKiB);
    std::printf("--print to the PDF port, 40 columns x 16384 rows: peak %ld KiB\n", finished.peakKiB);
}

}  // namespace
