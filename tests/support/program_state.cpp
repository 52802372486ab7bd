/*
 * Each object here changes the file system or the environment in its constructor and undoes that
 * in its destructor, so a test keeps it alive for as long as it needs the change.
 * TemporaryConfigHome builds on TemporaryFolder and keeps its settings as files below it. The
 * environment belongs to the whole process, so objects that change the same variable must end in
 * the reverse order of their making.
 */
#include "tests/support/program_state.h"

#include "document/color_schemes.h"
#include "document/document.h"
#include "platform/kernel/global_memory.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder()
{
    // mkdtemp replaces the six X's in place, so it needs a writable string, and the path is read
    // from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "vantrel-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // A test may have made the folder read-only, which would keep its entries from being removed.
    // The error codes keep the destructor from throwing.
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
        // The value is copied because getenv's pointer may not outlive the changes below.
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
