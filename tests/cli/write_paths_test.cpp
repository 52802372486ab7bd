// Where the files the program writes end up, run as a user runs it: the
// pictures of --export, the PDF file of the print driver and the settings
// file. Each case says what must be on disk afterwards: nothing lost, no
// temporary file left, modes and links as they were.

#include "tests/cli/run_vantrel.h"
#include "tests/support/outside_programs.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr mode_t kUmask = 027;  // new files: 0640, told apart from 0644 and from 0600

mode_t ModeOf(const fs::path& path)
{
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 07777;
}

void WriteFile(const fs::path& path, std::string_view contents)
{
    std::ofstream(path, std::ios::binary) << contents;
}

bool IsLink(const fs::path& path) { return fs::is_symlink(fs::symlink_status(path)); }

void SetMode(const fs::path& path, mode_t mode) { ::chmod(path.c_str(), mode); }

// Temporary files of ours left anywhere under the folder.
std::vector<std::string> Leftovers(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().starts_with(".vt-"))
            found.push_back(entry.path().string());
    return found;
}

// The umask the program runs under, for the test's lifetime.
class FixedUmask {
public:
    FixedUmask() : previous_(::umask(kUmask)) {}
    ~FixedUmask() { ::umask(previous_); }

private:
    mode_t previous_;
};

// One target of a write: made by prepare (which returns the name to write
// to), checked by check once the program has run.
struct TargetCase {
    const char* what;
    std::function<fs::path(const fs::path& folder)> prepare;
    int status;
    std::string errContains;
    std::function<void(const fs::path& folder, const fs::path& target)> check;
};

std::string Magic(const std::string& format)
{
    if (format == "png") return "\x89PNG";
    if (format == "wmf") return "\xD7\xCD\xC6\x9A";
    if (format == "svg") return "<?xml";
    return "%PDF";
}

// The written file (through any links) starts as a file of its format does.
void ExpectPicture(const fs::path& path, const std::string& format)
{
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
    EXPECT_TRUE(ReadWholeFile(path).starts_with(Magic(format))) << path;
}

// The cases every writer of a whole file shares.
std::vector<TargetCase> CommonTargets(const std::string& format)
{
    const std::string name = "out." + format;
    return {
        {"a new file gets 0666 less the umask", [=](const fs::path& f) { return f / name; }, 0, "",
         [=](const fs::path&, const fs::path& out) {
             ExpectPicture(out, format);
             EXPECT_EQ(ModeOf(out), 0640u);
         }},
        {"a replaced 0644 file stays 0644",
         [=](const fs::path& f) {
             WriteFile(f / name, "old");
             SetMode(f / name, 0644);
             return f / name;
         },
         0, "",
         [=](const fs::path&, const fs::path& out) {
             ExpectPicture(out, format);
             EXPECT_EQ(ModeOf(out), 0644u);
         }},
        {"a set-user-ID file of mode 6777 loses the set-ID bits",
         [=](const fs::path& f) {
             WriteFile(f / name, "old");
             SetMode(f / name, 06777);
             return f / name;
         },
         0, "", [=](const fs::path&, const fs::path& out) { EXPECT_EQ(ModeOf(out), 0777u); }},
        {"a link stays a link and its target, in another folder, is replaced",
         [=](const fs::path& f) {
             fs::create_directories(f / "real");
             WriteFile(f / "real" / "target", "old");
             SetMode(f / "real" / "target", 0604);
             fs::create_symlink("real/target", f / name);
             return f / name;
         },
         0, "",
         [=](const fs::path& f, const fs::path& out) {
             EXPECT_TRUE(IsLink(out));
             EXPECT_EQ(fs::read_symlink(out), "real/target");
             ExpectPicture(f / "real" / "target", format);
             EXPECT_EQ(ModeOf(f / "real" / "target"), 0604u);
         }},
        {"a chain of links ends at the file replaced",
         [=](const fs::path& f) {
             WriteFile(f / "end", "old");
             fs::create_symlink("end", f / "middle");
             fs::create_symlink(f / "middle", f / name);
             return f / name;
         },
         0, "",
         [=](const fs::path& f, const fs::path& out) {
             EXPECT_TRUE(IsLink(out));
             EXPECT_TRUE(IsLink(f / "middle"));
             ExpectPicture(f / "end", format);
         }},
        {"a link to a file not there yet creates that file",
         [=](const fs::path& f) {
             fs::create_symlink("later", f / name);
             return f / name;
         },
         0, "",
         [=](const fs::path& f, const fs::path& out) {
             EXPECT_TRUE(IsLink(out));
             ExpectPicture(f / "later", format);
         }},
        {"a name of 255 bytes", [=](const fs::path& f) { return f / (std::string(251, 'n') + "." + format); }, 0,
         "", [=](const fs::path&, const fs::path& out) { ExpectPicture(out, format); }},
        {"a folder is refused and left alone",
         [=](const fs::path& f) {
             fs::create_directories(f / name);
             return f / name;
         },
         1, "Is a directory",
         [=](const fs::path&, const fs::path& out) {
             EXPECT_TRUE(fs::is_directory(out));
             EXPECT_TRUE(fs::is_empty(out));
         }},
        {"a link to a device node is refused, the device stays",
         [=](const fs::path& f) {
             fs::create_symlink("/dev/null", f / name);
             return f / name;
         },
         1, "not a regular file",
         [=](const fs::path&, const fs::path& out) {
             EXPECT_TRUE(IsLink(out));
             EXPECT_TRUE(fs::is_character_file("/dev/null"));
         }},
        {"a FIFO is refused without waiting on it",
         [=](const fs::path& f) {
             ::mkfifo((f / name).c_str(), 0644);
             return f / name;
         },
         1, "not a regular file",
         [=](const fs::path&, const fs::path& out) { EXPECT_TRUE(fs::is_fifo(out)); }},
        {"a folder that does not exist", [=](const fs::path& f) { return f / "missing" / name; }, 1,
         "No such file or directory", [](const fs::path&, const fs::path&) {}},
    };
}

class WritePathsTest : public ::testing::Test {
protected:
    // Runs the program for each case in a folder of its own.
    void RunCases(const std::vector<TargetCase>& cases, const std::function<Outcome(const fs::path&)>& run)
    {
        for (const TargetCase& c : cases) {
            SCOPED_TRACE(c.what);
            TemporaryFolder folder;
            const fs::path target = c.prepare(folder.path());
            const Outcome outcome = run(target);
            EXPECT_EQ(outcome.status, c.status) << outcome.err;
            if (c.errContains.empty())
                EXPECT_EQ(outcome.err.find("vantrel:"), std::string::npos) << outcome.err;
            else
                EXPECT_NE(outcome.err.find(c.errContains), std::string::npos) << outcome.err;
            c.check(folder.path(), target);
            EXPECT_EQ(Leftovers(folder.path()), std::vector<std::string>{});
        }
    }

    FixedUmask umask_;
    TemporaryConfigHome home;
    TemporaryFolder files;
    std::string data = files.Write("data.dat", "1 2 3\n4 5 6\n2 8 1\n");
};

TEST_F(WritePathsTest, ExportWritesEveryFormatInPlace)
{
    for (const std::string format : {"png", "wmf", "svg", "pdf"}) {
        SCOPED_TRACE(format);
        RunCases(CommonTargets(format), [&](const fs::path& out) {
            return Vantrel("--export " + ShellQuoted(out.string()) + " --size 120x90 " + data);
        });
    }
}

// The output named as the data file, or a link to it: refused before
// anything is drawn, and the data stays.
TEST_F(WritePathsTest, ExportRefusesToReplaceItsDataFile)
{
    const std::string contents = "1 2\n3 4\n";
    for (const std::string format : {"png", "wmf", "svg", "pdf"}) {
        SCOPED_TRACE(format);
        TemporaryFolder folder;
        const std::string input = folder.Write("data." + format, contents);
        fs::create_symlink(input, folder.path() / ("link." + format));
        for (const fs::path& out : {fs::path(input), folder.path() / ("link." + format)}) {
            const Outcome run = Vantrel("--export " + out.string() + " " + input);
            EXPECT_EQ(run.status, 1) << out;
            EXPECT_NE(run.err.find("is the data file itself"), std::string::npos) << run.err;
            EXPECT_EQ(ReadWholeFile(input), contents);
        }
        EXPECT_TRUE(IsLink(folder.path() / ("link." + format)));
        EXPECT_EQ(Leftovers(folder.path()), std::vector<std::string>{});
    }
}

// The print driver's PDF file is the port of the printer entry.
TEST_F(WritePathsTest, ThePdfPrinterWritesItsPortInPlace)
{
    std::vector<TargetCase> cases;
    for (TargetCase& c : CommonTargets("pdf")) {
        const std::string what = c.what;
        // The printer entry is read into 80 characters: no port of 255.
        if (what == "a name of 255 bytes")
            continue;
        // A port that is there and cannot be used is a printer that cannot
        // be set up: the job never starts. A missing folder is found when
        // the page is written: the job fails. (The reason that follows is
        // checked by the print command's own tests.)
        if (c.status != 0)
            c.errContains = what == "a folder that does not exist" ? "vantrel: Print failed: "
                                                                   : "vantrel: Failed to setup printer: ";
        cases.push_back(std::move(c));
    }
    ::setenv("PAPERSIZE", "a4", 1);
    RunCases(cases, [&](const fs::path& port) {
        home.WriteSettings("[windows]\ndevice=Paper,PDF," + port.string() + "\n", "win.ini");
        return Vantrel("--print " + data);
    });
    ::unsetenv("PAPERSIZE");
}

// Seeding the built-in schemes writes the settings file: a new one, one
// that holds other keys, one that a dotfile manager keeps behind a link.
TEST_F(WritePathsTest, TheSettingsFileKeepsItsModeAndItsLink)
{
    const fs::path settings = home.settingsFolder() / "VANTREL.INI";
    auto seeded = [](const fs::path& file) {
        EXPECT_NE(ReadWholeFile(file).find("Scheme9=10.&Vellora"), std::string::npos) << file;
    };
    struct SettingsCase {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> check;
    };
    TemporaryFolder dotfiles;
    const fs::path kept = dotfiles.path() / "vantrel.ini";
    const SettingsCase cases[] = {
        {"a new file gets 0666 less the umask", [] {},
         [&] {
             seeded(settings);
             EXPECT_EQ(ModeOf(settings), 0640u);
         }},
        {"a 0644 file of other keys stays 0644 and keeps them",
         [&] {
             home.WriteSettings("[Options]\nClipboardCopyBitmap=0\n");
             SetMode(settings, 0644);
         },
         [&] {
             seeded(settings);
             EXPECT_NE(ReadWholeFile(settings).find("ClipboardCopyBitmap=0"), std::string::npos);
             EXPECT_EQ(ModeOf(settings), 0644u);
         }},
        {"a file of CR LF lines keeps them, and its last line without an end",
         [&] { home.WriteSettings("; kept\r\n[Options]\r\nClipboardCopyBitmap=0\r\n\r\n[Other]\r\nx = 1 "); },
         [&] {
             const std::string text = ReadWholeFile(settings);
             seeded(settings);
             EXPECT_TRUE(text.starts_with("; kept\r\n[Options]\r\nClipboardCopyBitmap=0\r\n\r\n[Other]\r\nx = 1 "))
                 << text;
             EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'))
                 << "every line ends in CR LF";
         }},
        {"a file behind a link stays behind it",
         [&] {
             fs::create_directories(home.settingsFolder());
             WriteFile(dotfiles.path() / "vantrel.ini", "[Options]\nClipboardCopyMetafile=0\n");
             SetMode(kept, 0600);
             fs::create_symlink(kept, settings);
         },
         [&] {
             EXPECT_TRUE(IsLink(settings));
             seeded(kept);
             EXPECT_EQ(ModeOf(kept), 0600u);
             EXPECT_EQ(Leftovers(dotfiles.path()), std::vector<std::string>{});
         }},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home.settingsFolder());
        c.prepare();
        const Outcome run = Vantrel("--export " + (files.path() / "out.png").string() + " " + data);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        c.check();
        EXPECT_EQ(Leftovers(home.settingsFolder()), std::vector<std::string>{});
    }
}

// Each signal that ends a process by default (those a user, a terminal, a
// job runner or a limit sends), while a large metafile is being recorded:
// the program ends by that signal, as if it had no handler, its temporary
// file (tens of megabytes by then) is gone and the old picture is still there.
TEST_F(WritePathsTest, AnInterruptedExportLeavesNoTemporaryFile)
{
    std::string big;
    for (int row = 0; row < 3000; ++row) {
        for (int c = 0; c < 301; ++c)
            big += std::to_string((row * c) % 97) + " ";
        big += "\n";
    }
    const std::string input = files.Write("big.dat", big);
    // Every signal on the metafile; the two a user sends on the PDF too.
    std::vector<std::pair<std::string, int>> runs;
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXFSZ, SIGXCPU, SIGABRT})
        runs.emplace_back("chart.wmf", signal);
    for (int signal : {SIGINT, SIGTERM}) runs.emplace_back("chart.pdf", signal);
    for (const auto& [name, signal] : runs) {
        SCOPED_TRACE(name + " " + strsignal(signal));
        TemporaryFolder folder;
        WriteFile(folder.path() / name, "old picture");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::execl(VANTREL_EXECUTABLE, "vantrel", "--export", (folder.path() / name).c_str(), "--size",
                    "1920x1080", input.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // As soon as the temporary file is there, the recording is under way.
        bool started = false;
        for (int wait = 0; wait < 20000 && !started; ++wait) {
            for (const auto& entry : fs::directory_iterator(folder.path()))
                started = started || entry.path().filename().string().starts_with(".vt-");
            if (!started)
                ::usleep(500);
        }
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the export ended before the signal came";
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(Leftovers(folder.path()), std::vector<std::string>{});
        EXPECT_EQ(ReadWholeFile(folder.path() / name), "old picture");
    }
}

// A file system that takes no more bytes (here: the file size limit, which
// fails a write as a full disk does): the export and the PDF printer fail
// with exit status 1 and the reason, the old file stays, nothing is left.
TEST_F(WritePathsTest, AFullFileSystemFailsThePdfAndKeepsTheOldFile)
{
    const std::string input = files.Write("many.dat", [] {
        std::string rows;
        for (int row = 0; row < 400; ++row) rows += std::to_string(row % 37) + " " + std::to_string(row % 23) + "\n";
        return rows;
    }());
    const struct {
        const char* what;
        std::function<std::string(const fs::path& out)> command;
    } cases[] = {
        {"export", [&](const fs::path& out) {
             return std::string(VANTREL_EXECUTABLE) + " --export " + ShellQuoted(out.string()) +
                    " --size 1920x1080 --kind point --style 3 " + ShellQuoted(input);
         }},
        {"print", [&](const fs::path& out) {
             home.WriteSettings("[windows]\ndevice=Paper,PDF," + out.string() + "\n", "win.ini");
             return "PAPERSIZE=a4 " + std::string(VANTREL_EXECUTABLE) + " --print " + ShellQuoted(input);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        const fs::path out = folder.path() / "chart.pdf";
        WriteFile(out, "old picture");
        const fs::path err = folder.path() / "err.txt";
        // Two blocks of 512 bytes; SIGXFSZ ignored, so the write fails instead.
        const int status = RunShell("trap '' XFSZ; ulimit -f 2; " + c.command(out) + " 2>" + ShellQuoted(err.string()));
        EXPECT_EQ(status, 1);
        const std::string said = ReadWholeFile(err);
        EXPECT_NE(said.find("File too large"), std::string::npos) << said;
        EXPECT_EQ(ReadWholeFile(out), "old picture");
        fs::remove(err);
        EXPECT_EQ(Leftovers(folder.path()), std::vector<std::string>{});
    }
}

// A settings file that cannot be used: the chart is drawn in the built-in
// schemes all the same, the user is told why once, and the file is left
// exactly as it was.
TEST_F(WritePathsTest, AnUnusableSettingsFileIsWarnedAboutOnceAndLeftAlone)
{
    const fs::path folder = home.settingsFolder();
    const std::string utf16("\xFF\xFE[\0S\0]\0", 8);
    const std::string binary("\x7F" "ELF\x02\x01\x01\0\0\0[Options]\n", 20);
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string reason;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"the settings folder is a plain file",
         [&] {
             fs::create_directories(folder.parent_path());
             WriteFile(folder, "x");
         },
         "VANTREL.INI: Not a directory", [&] { EXPECT_EQ(ReadWholeFile(folder), "x"); }},
        {"the settings file is a folder", [&] { fs::create_directories(folder / "VANTREL.INI"); },
         "VANTREL.INI: Is a directory", [&] { EXPECT_TRUE(fs::is_empty(folder / "VANTREL.INI")); }},
        {"the settings file is UTF-16 text", [&] { home.WriteSettings(utf16); }, "UTF-16",
         [&] { EXPECT_EQ(home.ReadSettings(), utf16); }},
        {"the settings file is not text", [&] { home.WriteSettings(binary); }, "VANTREL.INI: not a text file",
         [&] { EXPECT_EQ(home.ReadSettings(), binary); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        c.make();
        const fs::path out = files.path() / "out.png";
        const Outcome run = Vantrel("--export " + out.string() + " --scheme 9 " + data);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.err.starts_with("vantrel: warning: The settings file cannot be used: ")) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_TRUE(run.err.ends_with("The built-in colour schemes are used and no setting is saved.\n")) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one warning";
        ExpectPicture(out, "png");
        c.check();
    }
}


// The peak resident size of one run of the program, in KiB, as GNU time
// reads it (the run is its child: a child of this test would start from
// this process's size); -1 when the run failed.
long PeakResidentKiB(const std::string& arguments, const fs::path& folder)
{
    const fs::path peak = folder / "peak";
    const std::string command = "/usr/bin/time -f %M -o " + peak.string() + " " + VANTREL_EXECUTABLE + " " + arguments +
                                " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return -1;
    return std::stol(ReadWholeFile(peak));
}

// Seeding a settings file of 100 MB of blank CR LF lines: the program's
// memory stays small (it grew with the file, to gigabytes), every byte of
// the file is kept, and the schemes come after it in CR LF lines.
TEST_F(WritePathsTest, SeedingAHugeSettingsFileKeepsItsMemorySmallAndItsBytes)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory is no measure of the program's";
#endif
    std::string huge = "; my settings\r\n[Options]\r\nClipboardCopyBitmap=0\r\n";
    huge.reserve(huge.size() + (100u << 20));
    while (huge.size() < (100u << 20))
        huge += "\r\n";
    home.WriteSettings(huge);
    const long peak = PeakResidentKiB("--export " + (files.path() / "out.png").string() + " " + data, files.path());
    ASSERT_GT(peak, 0) << "the export failed";
    EXPECT_LT(peak, 50 * 1024) << "KiB at the peak";
    const std::string seeded = home.ReadSettings();
    ASSERT_TRUE(seeded.starts_with(huge)) << "the file's own bytes come first, unchanged";
    const std::string added = seeded.substr(huge.size());
    EXPECT_TRUE(added.starts_with("[Color Schemes]\r\nScheme0=")) << added;
    EXPECT_NE(added.find("\r\nScheme9="), std::string::npos) << added;
    EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), std::count(added.begin(), added.end(), '\r')) << added;
    EXPECT_EQ(Leftovers(home.settingsFolder()), std::vector<std::string>{});
}

// The data file is never the output, however either is named: the data
// read from standard input, and the PDF printer's port.
TEST_F(WritePathsTest, TheDataFileIsNeverOverwritten)
{
    const std::string contents = ReadWholeFile(data);
    const fs::path link = files.path() / "link.png";
    fs::create_symlink(data, link);
    const std::string refusal = ": is the data file itself; choose another output file\n";
    struct Case {
        const char* what;
        std::string arguments;
        bool dataOnStandardInput;
        std::string port;  // the PDF printer's, for --print
        std::string err;
    };
    const Case cases[] = {
        {"OUT is the file on standard input", "--export " + data + " --format png -", true, "",
         "vantrel: " + data + refusal},
        {"OUT leads to the file on standard input", "--export " + link.string() + " -", true, "",
         "vantrel: " + link.string() + refusal},
        {"the printer's port is the data file", "--print " + data, false, data,
         "vantrel: Failed to setup printer: " + data + refusal},
        {"the printer's port is the file on standard input", "--print -", true, data,
         "vantrel: Failed to setup printer: " + data + refusal},
    };
    ::setenv("PAPERSIZE", "a4", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.port.empty()) home.WriteSettings("[windows]\ndevice=Paper,PDF," + c.port + "\n", "win.ini");
        // Standard input redirected from the file itself, as a shell gives it.
        const std::string arguments = c.arguments + (c.dataOnStandardInput ? " <" + data : "");
        const Outcome run = Vantrel(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(ReadWholeFile(data), contents);
        EXPECT_EQ(Leftovers(files.path()), std::vector<std::string>{});
    }
    ::unsetenv("PAPERSIZE");
}

// The names of standard output itself are standard output: written in
// place, into a pipe as into a file opened for appending.
TEST_F(WritePathsTest, TheNamesOfStandardOutputWriteStandardOutput)
{
    const std::string png = ReadWholeFile([&] {
        const fs::path out = files.path() / "reference.png";
        EXPECT_EQ(Vantrel("--export " + out.string() + " " + data).status, 0);
        return out;
    }());
    for (const std::string name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        SCOPED_TRACE(name);
        const fs::path piped = files.path() / "piped.png";
        const fs::path log = files.path() / "log";
        WriteFile(log, "earlier lines\n");
        const std::string command = std::string(VANTREL_EXECUTABLE) + " --export " + name + " --format png " + data;
        EXPECT_EQ(std::system((command + " | cat >" + piped.string()).c_str()), 0);
        EXPECT_EQ(std::system((command + " >>" + log.string()).c_str()), 0);
        EXPECT_EQ(ReadWholeFile(piped), png);
        EXPECT_EQ(ReadWholeFile(log), "earlier lines\n" + png);
    }
}

// Files and links of other users, made as root with lchown; the program run
// as another user through setpriv. The users are bare numeric ids: nothing
// is added to the machine's list of accounts.
constexpr uid_t kCaller = 4242;    // the user who runs the program, when not root
constexpr uid_t kStranger = 4243;  // someone else on the machine

bool RunningAsRoot() { return ::geteuid() == 0; }

void Own(const fs::path& path, uid_t user) { ASSERT_EQ(::lchown(path.c_str(), user, user), 0) << path; }

uid_t OwnerOf(const fs::path& path)
{
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_uid;
}

// The words before the program that run it as `user`, with its own
// settings folder.
std::string AsUser(uid_t user, const fs::path& configHome)
{
    return "XDG_CONFIG_HOME=" + configHome.string() + " setpriv --reuid=" + std::to_string(user) +
           " --regid=" + std::to_string(user) + " --clear-groups";
}

// A link another user planted in a world-writable sticky folder (/tmp, a
// shared drop folder) is not followed, for any picture and for the PDF
// printer's port: the file it points at stays as it was. A link of the
// caller's own, or of the folder's owner, is followed as before; so is any
// link in a folder that is not sticky.
TEST_F(WritePathsTest, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed)
{
    if (!RunningAsRoot()) GTEST_SKIP() << "run as root to make the files of a second user";
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"a stranger's link in a sticky shared folder", 01777, 0, kStranger, false},
        {"a stranger's link in another stranger's sticky shared folder", 01777, kCaller, kStranger, false},
        {"the caller's own link", 01777, kStranger, 0, true},
        {"the folder owner's link", 01777, kStranger, kStranger, true},
        {"a stranger's link in a shared folder that is not sticky", 0777, 0, kStranger, true},
    };
    const std::string refusal = ": refusing to follow a link another user owns in a shared folder\n";
    ::setenv("PAPERSIZE", "a4", 1);
    for (const std::string format : {"png", "wmf", "svg", "pdf", "print"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(format + ": " + c.what);
            TemporaryFolder folder;
            const fs::path shared = folder.path() / "pub";
            fs::create_directories(shared);
            SetMode(shared, c.folderMode);
            Own(shared, c.folderOwner);
            const fs::path victim = folder.Write("victim", "precious");
            const fs::path out = shared / (format == "print" ? "chart.pdf" : "chart." + format);
            fs::create_symlink(victim, out);
            Own(out, c.linkOwner);
            Outcome run;
            if (format == "print") {
                home.WriteSettings("[windows]\ndevice=Paper,PDF," + out.string() + "\n", "win.ini");
                run = Vantrel("--print " + data);
            } else {
                run = Vantrel("--export " + out.string() + " --size 120x90 " + data);
            }
            EXPECT_TRUE(IsLink(out));
            EXPECT_EQ(Leftovers(folder.path()), std::vector<std::string>{});
            if (c.followed) {
                EXPECT_EQ(run.status, 0) << run.err;
                ExpectPicture(victim, format == "print" ? "pdf" : format);
                continue;
            }
            EXPECT_EQ(run.status, 1);
            const std::string prefix = format == "print" ? "vantrel: Failed to setup printer: " : "vantrel: ";
            EXPECT_EQ(run.err, prefix + out.string() + refusal);
            EXPECT_EQ(ReadWholeFile(victim), "precious");
        }
    }
    ::unsetenv("PAPERSIZE");
}

// Replacing a file needs the right to write it, as cp decides: a file of
// one's own made read-only, or another user's file in one's own folder, is
// refused and kept. Root may write any file, and the replacement keeps the
// owner, group and mode, so its owner can still read it.
TEST_F(WritePathsTest, AFileIsReplacedOnlyWhenTheCallerMayWriteIt)
{
    if (!RunningAsRoot()) GTEST_SKIP() << "run as root to run the program as a second user";
    struct Case {
        const char* what;
        uid_t caller;
        uid_t fileOwner;
        mode_t fileMode;
        bool replaced;
    };
    const Case cases[] = {
        {"the caller's own 0444 file", kCaller, kCaller, 0444, false},
        {"another user's 0444 file in the caller's folder", kCaller, kStranger, 0444, false},
        {"another user's 0644 file in the caller's folder", kCaller, kStranger, 0644, false},
        {"the caller's own 0644 file", kCaller, kCaller, 0644, true},
        {"root onto another user's 0600 file", 0, kStranger, 0600, true},
        {"root onto a 0444 file", 0, kStranger, 0444, true},
    };
    for (const std::string format : {"png", "wmf", "svg", "pdf"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(format + ": " + c.what);
            TemporaryFolder folder;
            SetMode(folder.path(), 0755);
            const fs::path own = folder.path() / "own";
            fs::create_directories(own / "config");
            Own(own, c.caller);
            Own(own / "config", c.caller);
            const fs::path input = folder.Write("data.dat", "1 2 3\n4 5 6\n");
            SetMode(input, 0644);
            const fs::path out = own / ("chart." + format);
            WriteFile(out, "old");
            Own(out, c.fileOwner);
            SetMode(out, c.fileMode);
            const std::string user = c.caller == 0 ? "" : AsUser(c.caller, own / "config");
            const Outcome run = Vantrel("--export " + out.string() + " --size 120x90 " + input.string(), "", user);
            EXPECT_EQ(OwnerOf(out), c.fileOwner);
            EXPECT_EQ(ModeOf(out), c.fileMode);
            EXPECT_EQ(Leftovers(folder.path()), std::vector<std::string>{});
            if (c.replaced) {
                EXPECT_EQ(run.status, 0) << run.err;
                ExpectPicture(out, format);
            } else {
                EXPECT_EQ(run.status, 1);
                EXPECT_EQ(run.err, "vantrel: " + out.string() + ": " + std::strerror(EACCES) + "\n");
                EXPECT_EQ(ReadWholeFile(out), "old");
            }
        }
    }
}

}  // namespace
