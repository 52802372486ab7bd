// `vantrel --print` stopped by SIGINT (Ctrl+C) or SIGTERM at several
// moments of a large job, while its one band (the PDF page) is drawn and
// written included: each
// time the job ends with "Print cancelled" and status 1, has told no
// "100% complete" before it, and leaves no PDF (nor a part of one) behind.

#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Moment {
    const char* name;
    const char* signal;
    // What is awaited first: the signal handler, or the page's temporary
    // file beside the output (the page is being drawn and written).
    enum class Awaited { Handler, Page } awaited;
};

void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

class PrintSignals : public testing::TestWithParam<Moment> {
protected:
    void SetUp() override
    {
        // Large enough that each part of the job lasts a while: 301 columns
        // of 8192 rows.
        data_ = (folder_.path() / "large.dat").string();
        ASSERT_EQ(RunShell("awk 'BEGIN { for (r = 0; r < 8192; r++) { line = \"\"; for (c = 0; c < 301; c++)"
                           " line = line ((r * 7 + c * 13) % 100) \" \"; print line } }' >" + ShellQuoted(data_)),
                  0);
        output_ = (output_folder_.path() / "chart.pdf").string();
        home_.WriteSettings("[windows]\ndevice=PDF file,PDF," + output_ + "\n", "win.ini");
    }

    NoSystemPrinters noPrinters_;
    TemporaryConfigHome home_;
    TemporaryFolder folder_;
    TemporaryFolder output_folder_;
    std::string data_;
    std::string output_;
};

TEST_P(PrintSignals, CancelTheJobWithoutAPageOrAFullProgress)
{
    const Moment& moment = GetParam();
    const std::string errors = (folder_.path() / "err.txt").string();
    const std::string wait = moment.awaited == Moment::Awaited::Page
                                 ? "until ls -A " + ShellQuoted(output_folder_.path().string()) +
                                       " | grep -q . || ! kill -0 $job 2>/dev/null; do sleep 0.005; done\n"
                                 // As soon as the command takes the signal (the
                                 // load, the first band): its bit in SigCgt, once
                                 // the job is the program that prints (vantrel
                                 // hands --print to vantrel-gui). Before, it is
                                 // the shell's child or vantrel, whose handlers
                                 // are not the job's.
                                 : "until { [ \"$(cat /proc/$job/comm 2>/dev/null)\" = vantrel-gui ] &&"
                                   " [ $(( 0x$(awk '/^SigCgt/ { print $2 }' /proc/$job/status) & 2 )) -ne 0 ]; } ||"
                                   " ! kill -0 $job 2>/dev/null; do sleep 0.005; done\n";
    // The job runs in the background of a shell script, which starts it
    // with SIGINT ignored: the command takes the signal all the same.
    const std::string script = ShellQuoted(VANTREL_EXECUTABLE) + " --print " + ShellQuoted(data_) + " 2>" +
                               ShellQuoted(errors) + " &\njob=$!\n" + wait + "kill -" + moment.signal +
                               " $job\nwait $job\n";
    const int status = RunShell(script);
    const std::string told = ReadWholeFile(errors);
    EXPECT_EQ(status, 1) << told;
    EXPECT_TRUE(told.ends_with("vantrel: Print cancelled\n")) << told;
    EXPECT_EQ(told.find("100% complete"), std::string::npos) << told;
    EXPECT_TRUE(fs::is_empty(output_folder_.path())) << "a page or a part of one is left";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, PrintSignals,
    testing::Values(Moment{"InterruptAtTheStart", "INT", Moment::Awaited::Handler},
                    // From here the page's one band is drawn and written
                    // out as it goes: most of a large job's time.
                    Moment{"InterruptWhileThePageIsDrawn", "INT", Moment::Awaited::Page},
                    Moment{"TerminateWhileThePageIsDrawn", "TERM", Moment::Awaited::Page}),
    [](const testing::TestParamInfo<Moment>& moment) { return std::string(moment.param.name); });

}  // namespace
