// `vantrel --export` as a user runs it: the pictures it writes, compared with
// the drawing the program makes in memory, and its refusals.

#include "app/chart_pictures.h"
#include "app/startup.h"
#include "bars/bar_chart.h"
#include "chart/render_chart.h"
#include "data/loader.h"
#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile/metafile_dump.h"
#include "render/draw_context.h"
#include "render/line_chart.h"
#include "render/point_chart.h"
#include "tests/cli/run_vantrel.h"
#include "tests/support/outside_programs.h"
#include "tests/support/layer_state.h"

#include <gtest/gtest.h>

#include <QImage>

#include <csignal>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads through stream-buffer iterators, so whitespace and line ends arrive as the bytes they are.
// A file that cannot be opened gives an empty vector instead of an exception, and the comparison
// in the calling test then fails.
std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the real program as a child process and, where a test needs it, the same drawing in this
// process. The in-process half works on layout and columns, which live outside the fixture and
// outlast a test, so the rendering state is reset on both sides of each one.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override { ResetRenderingState(); }
    void TearDown() override { ResetRenderingState(); }

    // The metafile the window program records for its clipboard copy of a
    // W x H client area, made in this process.
    std::vector<uint8_t> RecordInProcess(const std::string& file, int16_t w, int16_t h)
    {
        // The order matters: the defaults and the plot rectangle are in place before the settings
        // and the data are loaded, and the recording comes last because it draws what the earlier
        // steps left in the shared state.
        SetWindowCreationDefaults();
        SetPlotRectangle(layout, w, h);
        LoadStartupSettings();
        // EXPECT and not ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns a vector.
        EXPECT_EQ(LoadDataFile(file, layout, columns), LoadOk);
        HMETAFILE metafile = RecordChartMetafile(RECT{0, 0, w, h});
        // The bytes are taken out before the handle is deleted; the caller gets a vector and owns
        // no metafile.
        std::vector<uint8_t> bytes = GetPlaceableMetaFileBytes(metafile);
        DeleteMetaFile(metafile);
        return bytes;
    }

    TemporaryConfigHome home;  // the child inherits it: no user settings are touched
    TemporaryFolder files;
    // Declared after files because members are initialised in declaration order and this one
    // writes into that folder. The table has three rows of three columns without a negative value,
    // so it suits every bar type.
    std::string data = files.Write("data.dat", "1 2 3\n4 5 6\n2 8 1\n");
};

TEST_F(ExportTest, TheMetafileIsTheClipboardDrawing)
{
    fs::path out = files.path() / "chart.wmf";
    Outcome run = Vantrel("--export " + out.string() + " --size 320x200 " + data);
    ASSERT_EQ(run.status, 0) << run.err;
    // Compares the whole files, header included, so the size given here must be the one given to
    // --size above. A single differing byte fails the test.
    EXPECT_EQ(ReadBytes(out), RecordInProcess(data, 320, 200));
    EXPECT_TRUE(fs::exists(home.settingsFolder() / "VANTREL.INI")) << "schemes are seeded as at start-up";
}

TEST_F(ExportTest, TheBitmapHasTheClientSizeAndTheSchemeColours)
{
    fs::path out = files.path() / "chart.png";
    Outcome run = Vantrel("--export " + out.string() + " --size 300x200 --scheme 1 " + data);
    ASSERT_EQ(run.status, 0) << run.err;
    // Qt reads the picture back, so the check does not depend on the program's own idea of what it
    // wrote. An unreadable file yields a null image without an exception, which is why the next
    // line stops the test before any pixel is asked for.
    QImage image(QString::fromStdString(out.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(300, 200));
    // Scheme 1 paints window and plot background blue.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
    // In a picture of 300 by 200 the last pixel is (299, 199), so the two checks cover opposite
    // corners. The mask drops the alpha byte: opaque blue 0xFF0000FF becomes 0x0000FF.
    EXPECT_EQ(image.pixel(299, 199) & 0xFFFFFF, 0x0000FFu);
}

// In px, so that a reader's natural size is the picture's size exactly
// (millimetres rounded to six digits made 301 px wide 302).
TEST_F(ExportTest, TheSvgCarriesItsSizeInPixels)
{
    fs::path out = files.path() / "chart.svg";
    Outcome run = Vantrel("--export " + out.string() + " --size 333x999 " + data);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<uint8_t> bytes = ReadBytes(out);
    std::string svg(bytes.begin(), bytes.end());
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // The three attributes are searched for as one piece, so their order and the single spaces
    // between them count too. On failure only the first 300 characters of the picture are shown.
    EXPECT_NE(svg.find("width=\"333px\" height=\"999px\" viewBox=\"0 0 333 999\""), std::string::npos) << svg.substr(0, 300);
}

TEST_F(ExportTest, OtherProgramsReadTheMetafiles)
{
    if (!ProgramInstalled("wmf2svg")) GTEST_SKIP() << "wmf2svg is not installed";
    for (std::string options : {"", "--kind point --point-size -3", "--no-grid --bar-width 40 --style 9",
                                "--kind line --style 7 --line-width -3"}) {
        fs::path out = files.path() / "chart.wmf";
        // Each round writes over the same chart.wmf. Stopping at a failed export keeps the
        // converter from being run on the picture of the round before and passing for the wrong
        // options.
        ASSERT_EQ(Vantrel("--export " + out.string() + " " + options + " " + data).status, 0) << options;
        const Wmf2SvgRun converted = RunWmf2Svg(out, files.path());
        EXPECT_EQ(converted.status, 0) << options << ": " << converted.errors;
    }
}

// One command line that must fail. The tests use message differently: one looks for it anywhere on
// standard error, the other demands it directly after the program's name.
struct RefusalCase {
    std::string arguments;
    int status;
    std::string message;
};

TEST_F(ExportTest, BadRequestsAreRefusedAndLeaveNoFile)
{
    // The second data file in the folder; together with the fixture's data.dat it makes the count
    // of two at the end of this test. Its -2 is what the last row of the table needs.
    std::string negative = files.Write("negative.dat", "1 -2\n3 4\n");
    fs::path out = files.path() / "refused.png";
    std::string o = out.string();
    // Status 2 stands for a request that cannot be carried out as given, including a bar style
    // that does not suit the data; status 1 stands for a file that cannot be opened or created.
    // Styles and schemes count from 0, so the count itself is the first number refused: with 10
    // schemes loaded, 9 is the last one accepted.
    const RefusalCase cases[] = {
        {"--export " + o + " --size 0x10 " + data, 2, "invalid value for --size"},
        {"--export " + o + " --size 640 " + data, 2, "invalid value for --size"},
        {"--export " + o + " --kind pie " + data, 2, "invalid value for --kind"},
        // One past each style table.
        {"--export " + o + " --kind point --style " + std::to_string(kPointStyleCount) + " " + data, 2,
         "no such point style"},
        {"--export " + o + " --style " + std::to_string(kBarStyleCount) + " " + data, 2, "no such bar style"},
        {"--export " + o + " --kind line --style " + std::to_string(kLineStyleCount) + " " + data, 2,
         "no such line style"},
        {"--export " + o + " --point-size 1 " + data, 2, "invalid value for --point-size"},
        {"--export " + o + " --bar-width 40000 " + data, 2, "invalid value for --bar-width"},
        {"--export " + o + " --scheme 10 " + data, 2, "only 10 colour schemes are loaded"},
        {"--export " + o + " --frobnicate " + data, 2, "unknown option: --frobnicate"},
        {"--export " + o, 2, "needs a data file"},
        {"--export " + (files.path() / "chart.gif").string() + " " + data, 2, "picture format"},
        {"--export " + o + " " + (files.path() / "missing.dat").string(), 1, "No such file or directory"},
        {"--export " + (files.path() / "no" / "folder.png").string() + " " + data, 1, "No such file or directory"},
        {"--export " + o + " --style 1 " + negative, 2,
         "Bar charts with negative values must use\nthe Simple Bars type."},
    };
    // The checks in the loop are not fatal, so one wrong row does not hide the rows after it; the
    // arguments in each message tell which row it was.
    for (const RefusalCase& c : cases) {
        Outcome run = Vantrel(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
        EXPECT_FALSE(fs::exists(out)) << c.arguments;
    }
    // Counts the entries of the folder itself. This also covers the row that asks for chart.gif,
    // whose name the check on refused.png in the loop does not look at.
    EXPECT_EQ(std::distance(fs::directory_iterator(files.path()), fs::directory_iterator{}), 2)
        << "only the two data files: no temporary file is left behind";
}

}  // namespace

namespace {

// The two literals are joined at compile time, so VANTREL_EXAMPLES must be defined as a quoted
// string and not as a variable.
const std::string kExample = VANTREL_EXAMPLES "/sales.dat";

// In a pipe: the data from standard input, the picture to standard output,
// byte for byte what the same export writes into a named file, and nothing
// else on standard output.
TEST_F(ExportTest, InAPipeThePictureIsTheOneWrittenToAFile)
{
    for (const char* format : {"png", "wmf", "svg"}) {
        const fs::path named = files.path() / (std::string("named.") + format);
        // The named export runs first and supplies the reference. It must itself keep standard
        // output empty, since there the picture goes to the file.
        const Outcome toFile = Vantrel("--export " + ShellQuoted(named.string()) + " " + ShellQuoted(kExample));
        ASSERT_EQ(toFile.status, 0) << format << ": " << toFile.err;
        EXPECT_EQ(toFile.out, "") << format;
        const std::string picture = ReadWholeFile(named);
        ASSERT_FALSE(picture.empty()) << format;

        // The first dash sends the picture to standard output and the last one reads the data from
        // standard input, which the cat command feeds. Without a file name there is no extension
        // to go by, so --format has to name the picture.
        const Outcome piped = Vantrel(std::string("--export - --format ") + format + " -", "cat " + ShellQuoted(kExample));
        EXPECT_EQ(piped.status, 0) << format << ": " << piped.err;
        // Compared with == inside EXPECT_TRUE so that a mismatch prints the short message and not
        // two whole binary pictures.
        EXPECT_TRUE(piped.out == picture) << format << ": standard output is not the picture";
        EXPECT_EQ(piped.err, "") << format;
    }
    // A PDF carries the time it was made, so only its frame is compared.
    const Outcome pdf = Vantrel("--export - --format pdf -", "cat " + ShellQuoted(kExample));
    EXPECT_EQ(pdf.status, 0) << pdf.err;
    // Searching backwards from position 0 can only match at position 0, so this is a test for the
    // prefix.
    EXPECT_EQ(pdf.out.rfind("%PDF-", 0), 0u);
    // The marker is five characters long and must begin within the last eight bytes, which leaves
    // room for up to three bytes of line end. With less than eight bytes of output the subtraction
    // wraps to a huge position and find reports npos, so the check fails cleanly.
    EXPECT_NE(pdf.out.find("%%EOF", pdf.out.size() - 8), std::string::npos);
    EXPECT_EQ(pdf.err, "");
}

TEST_F(ExportTest, FormatNamesThePictureWhateverTheExtension)
{
    // An extension that names no picture format, so the format can only come from the option. The
    // upper-case value and the form with an equals sign are accepted as well.
    const fs::path out = files.path() / "chart.dat";
    const Outcome run = Vantrel("--export " + ShellQuoted(out.string()) + " --format=WMF " + data);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(out).substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4)) << "a placeable metafile";
    const fs::path png = files.path() / "chart.png";
    ASSERT_EQ(Vantrel("--export " + ShellQuoted(png.string()) + " --format svg " + data).status, 0);
    // Here the extension does name a format, and --format still wins: the file called chart.png
    // holds SVG text.
    EXPECT_NE(ReadWholeFile(png).find("<svg"), std::string::npos);
}

// The copy of standard input goes where temporary files go and is gone
// afterwards, whatever the outcome.
TEST_F(ExportTest, TheCopyOfStandardInputIsRemoved)
{
    // A folder apart from the one with the data and the pictures, so that whatever is found in it
    // afterwards was put there as a temporary file.
    TemporaryFolder temporary;
    const std::string tmpdir = "TMPDIR=" + ShellQuoted(temporary.path().string());
    const fs::path out = files.path() / "chart.png";
    // The runs end in different ways: a picture in a file, a picture on standard output, a refused
    // option value, a folder that does not exist, and --info, which makes no picture.
    const struct {
        std::string arguments;
        int status;
    } runs[] = {
        {"--export " + ShellQuoted(out.string()) + " -", 0},
        {"--export - --format png -", 0},
        {"--export " + ShellQuoted(out.string()) + " --kind pie -", 2},
        {"--export " + ShellQuoted((files.path() / "no" / "chart.png").string()) + " -", 1},
        {"--info -", 0},
    };
    for (const auto& run : runs) {
        const Outcome outcome = Vantrel(run.arguments, "cat " + ShellQuoted(kExample), tmpdir);
        EXPECT_EQ(outcome.status, run.status) << run.arguments << ": " << outcome.err;
        // Checked after each run, without emptying the folder in between: a file left by one run
        // fails its own row and the rows that follow.
        EXPECT_TRUE(fs::is_empty(temporary.path())) << run.arguments << ": a temporary file is left";
    }
}

TEST_F(ExportTest, InfoReadsStandardInput)
{
    const Outcome piped = Vantrel("--info -", "cat " + ShellQuoted(data));
    const Outcome named = Vantrel("--info " + data);
    EXPECT_EQ(piped.status, 0) << piped.err;
    // Equal output also means that the report does not depend on the name the data came under.
    EXPECT_EQ(piped.out, named.out);
    // The doubled backslashes leave \n for the shell's printf to turn into line ends, so the
    // program reads two rows of two numbers.
    EXPECT_EQ(Vantrel("--info -", "printf '1 2\\n3 4\\n'").out.rfind("rows 2\ncolumns 2\n", 0), 0u);
}

// What the batch commands say about arguments they cannot take: the
// exit status and the message (after "vantrel: ").
TEST_F(ExportTest, ArgumentMessagesNameTheProblem)
{
    const std::string o = ShellQuoted((files.path() / "chart.png").string());
    // An option that needs a value takes the next argument, whatever it is: "--format" followed by
    // the data file fails on the file's name as a format, and -1 after --scheme is a bad number,
    // not an unknown option. After "--" the text -x is a file name, so it ends with status 1 for a
    // missing file instead of 2.
    const RefusalCase cases[] = {
        {"--export - " + data, 2, "--export -: name the picture format with --format png, wmf, svg or pdf"},
        {"--export " + o + " --format gif " + data, 2, "invalid value for --format: 'gif' (png, wmf, svg or pdf)"},
        {"--export " + o + " --format " + data, 2, "invalid value for --format"},
        {"--export " + o + " --scheme 99 " + data, 2, "--scheme 99: only 10 colour schemes are loaded (0 to 9)"},
        {"--export " + o + " --scheme -1 " + data, 2, "invalid value for --scheme: '-1'"},
        {"--export " + o + " -x " + data, 2, "unknown option: -x"},
        {"--export " + o + " " + data + " -x", 2, "unknown option: -x"},
        {"--export " + o + " --no-grid=1 " + data, 2, "--no-grid takes no value"},
        {"--export " + o + " --size", 2, "--size needs a value"},
        {"--export " + o + " " + data + " " + data, 2, "only one data file can be drawn"},
        {"--export " + o + " -- -x", 1, "-x: No such file or directory"},
        {"-x", 2, "unknown option: -x"},
        {"--info -x", 2, "unknown option: -x"},
        {"--info -- -x", 1, "-x: No such file or directory"},
    };
    for (const RefusalCase& c : cases) {
        // The command "true" prints nothing, so a run that did read standard input would meet its
        // end at once and not wait for a terminal.
        const Outcome run = Vantrel(c.arguments, "true");
        EXPECT_EQ(run.status, c.status) << c.arguments;
        // A prefix test: the message must be the first thing on standard error, directly after the
        // program's name.
        EXPECT_EQ(run.err.rfind("vantrel: " + c.message, 0), 0u) << c.arguments << "\n" << run.err;
        EXPECT_EQ(run.out, "") << c.arguments;
    }
}

TEST_F(ExportTest, AFailedWriteToStandardOutputIsReported)
{
    // On Linux every write to this device fails with "no space left", which gives a failing
    // standard output without filling a disk.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TemporaryFolder capture;
    const fs::path err = capture.path() / "err";
    // Started through the shell directly because standard output must go to the device here, while
    // only standard error is captured for the comparison.
    const int status = RunShell(std::string(VANTREL_EXECUTABLE) + " --export - --format png " + data +
                                " >/dev/full 2>" + ShellQuoted(err.string()));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ReadWholeFile(err), "vantrel: standard output: No space left on device\n");
}

// The batch commands draw on no screen: a desktop's platform without its
// display must not stop them.
TEST_F(ExportTest, TheBatchCommandsNeedNoDisplayWhateverQtIsTold)
{
    const std::string pdf = (files.path() / "printed.pdf").string();
    // The device line holds a name, a driver and a port separated by commas. The port is the path
    // of the PDF, so --print writes to a file that the test can look for.
    home.WriteSettings("[windows]\ndevice=PDF file,PDF," + pdf + "\n", "win.ini");
    const std::string svg = ShellQuoted((files.path() / "chart.svg").string());
    for (const char* platform : {"xcb", "wayland"}) {
        // Both display variables are removed and Qt is told to use a platform that needs one of
        // them, so a command that opened it would fail.
        const std::string environment = std::string("-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=") + platform;
        const Outcome exported = Vantrel("--export " + svg + " " + data, "", environment);
        EXPECT_EQ(exported.status, 0) << platform << ": " << exported.err;
        const Outcome printed = Vantrel("--print " + data, "", environment);
        EXPECT_EQ(printed.status, 0) << platform << ": " << printed.err;
        EXPECT_TRUE(fs::exists(pdf)) << platform;
        // Removed so that the second platform has to print its own file; otherwise the first one's
        // would satisfy the check.
        fs::remove(pdf);
    }
}

}  // namespace

namespace {

// Stopped while it still reads standard input, the command leaves no copy
// of it behind.
TEST(StandardInputCopy, IsRemovedWhenTheCommandIsStopped)
{
    TemporaryFolder temporary;
    // The FIFO gets a folder of its own, because anything beside the copy in the temporary folder
    // would end the script's wait too early and fail the final check for emptiness.
    TemporaryFolder scratch;
    const std::string fifo = ShellQuoted((scratch.path() / "input").string());
    const std::string folder = ShellQuoted(temporary.path().string());
    // Not SIGINT: a shell starts its background jobs with it ignored, and an
    // ignored signal stays ignored.
    for (const char* signal : {"TERM", "HUP"}) {
        // The writer end stays open on descriptor 3, so the copy waits for
        // more input until the signal comes.
        const std::string script = "mkfifo " + fifo + " || exit 9\n"
                                   "TMPDIR=" + folder + " " + ShellQuoted(VANTREL_EXECUTABLE) +
                                   " --info - <" + fifo + " >/dev/null 2>&1 &\n"
                                   "program=$!\n"
                                   "exec 3>" + fifo + "\n"
                                   "echo '1 2 3' >&3\n"
                                   "tries=0\n"
                                   "while [ -z \"$(ls " + folder + ")\" ] && [ $tries -lt 200 ]; do sleep 0.05; tries=$((tries + 1)); done\n"
                                   "[ -n \"$(ls " + folder + ")\" ] || { kill $program; exit 8; }\n"
                                   "sleep 0.1\n"
                                   "kill -" + signal + " $program\n"
                                   "wait $program\n"
                                   "status=$?\n"
                                   "exec 3>&-\n"
                                   "rm -f " + fifo + "\n"
                                   "exit $status\n";
        // A shell reports a child killed by a signal as 128 plus its number: 143 for TERM (15) and
        // 129 for HUP (1). The script's own failures stay distinct: 9 when the FIFO cannot be
        // made, 8 when no copy appears within 200 tries of 0.05 seconds, about 10 seconds.
        EXPECT_EQ(RunShell(script), 128 + (std::string(signal) == "TERM" ? SIGTERM : SIGHUP))
            << signal << ": the command dies of the signal, as without a copy";
        EXPECT_TRUE(fs::is_empty(temporary.path())) << signal << ": the copy of standard input is left";
    }
}

}  // namespace
