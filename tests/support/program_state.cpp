#include "tests/support/program_state.h"

#include "document/document.h"
#include "document/color_schemes.h"
#include "platform/kernel/global_memory.h"
#ifdef VANTREL_TEST_RENDER_STATE
#include "bars/bar_chart.h"
#include "render/draw_context.h"
#include "render/poll_for_abort.h"
#endif
#ifdef VANTREL_TEST_PRINT_STATE
#include "print/print_job.h"
#endif

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

void ResetProgramState()
{
    FailNthGlobalAlloc(0);
    FailNthGlobalLock(0);
    for (DataColumn& column : columns) {
        while (GlobalLockCount(column.memHandle) > 0)
            GlobalUnlock(column.memHandle);
        if (column.memHandle != 0)
            GlobalFree(column.memHandle);
        column = DataColumn{};
    }
    layout = PlotLayout{};
    gridOptions = GridOptions{};
    currentKind = ChartKind::Bar;  // start-up sets it before the window exists
    Scope = 0;
    copyBitmap = copyMetafile = printing = painting = 0;
    SchemeTable = {};
    schemeCount = 0;
    settingsFileProblem.clear();
    currentScheme = 0;
#ifdef VANTREL_TEST_RENDER_STATE
    SeedRandom(1);  // the bar styles' generator starts from 1
    DrawContext = DrawingState{};
    SetKeyPressWaiting(nullptr);  // no window: no key press ever waits
#endif
#ifdef VANTREL_TEST_PRINT_STATE
    printScalePercent = 95;
    printCentered = 1;
    printCancelled = 0;
#endif
}

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (fs::temp_directory_path() / "vantrel-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::string TemporaryFolder::Write(std::string_view name, std::string_view contents) const
{
    fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
    return file.string();
}

NoSystemPrinters::NoSystemPrinters()
{
    for (const char* name : {"CUPS_SERVER", "LPDEST", "PRINTER"}) {
        Saved entry{name, "", false};
        if (const char* value = std::getenv(name)) {
            entry.value = value;
            entry.present = true;
        }
        saved_.push_back(entry);
        ::unsetenv(name);
    }
    ::setenv("CUPS_SERVER", "/nonexistent/vantrel-tests-have-no-cups.sock", 1);
}

NoSystemPrinters::~NoSystemPrinters()
{
    for (const Saved& entry : saved_) {
        if (entry.present)
            ::setenv(entry.name, entry.value.c_str(), 1);
        else
            ::unsetenv(entry.name);
    }
}

TemporaryConfigHome::TemporaryConfigHome()
{
    if (const char* previous = std::getenv("XDG_CONFIG_HOME")) {
        previous_ = previous;
        hadPrevious_ = true;
    }
    ::setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
}

TemporaryConfigHome::~TemporaryConfigHome()
{
    if (hadPrevious_)
        ::setenv("XDG_CONFIG_HOME", previous_.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

void TemporaryConfigHome::WriteSettings(std::string_view contents, std::string_view name) const
{
    folder_.Write((fs::path("vantrel") / name).string(), contents);
}

std::string TemporaryConfigHome::ReadSettings(std::string_view name) const
{
    std::ifstream in(settingsFolder() / name, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
}
