#include "cli/temporary_file.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int kMaxTemporaryFiles = 4;
constexpr size_t kMaxPath = 4096;

// The live files' names where a signal handler can read them: fixed
// storage, a slot is in use while its first byte is not NUL.
std::array<std::array<char, kMaxPath>, kMaxTemporaryFiles> livePaths{};
volatile std::sig_atomic_t handlersInstalled = 0;

void RemoveAndDie(int signalNumber)
{
    for (const auto& path : livePaths)
        if (path[0] != '\0') ::unlink(path.data());
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

void InstallHandlers()
{
    if (handlersInstalled) return;
    handlersInstalled = 1;
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        // A signal the caller ignores stays ignored (nohup, a shell's
        // background job): only a default action is replaced.
        if (::sigaction(signalNumber, nullptr, &action) == 0 && action.sa_handler == SIG_DFL) {
            action.sa_handler = RemoveAndDie;
            ::sigaction(signalNumber, &action, nullptr);
        }
    }
}

std::string Folder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder && folder[0] == '/' ? folder : "/tmp";
}

}  // namespace

TemporaryFile::TemporaryFile(const char* purpose)
{
    std::string name = Folder() + "/vantrel-" + purpose + "-XXXXXX";
    if (name.size() >= kMaxPath) {
        errno = ENAMETOOLONG;
        return;
    }
    for (int slot = 0; slot < kMaxTemporaryFiles; ++slot)
        if (livePaths[static_cast<size_t>(slot)][0] == '\0') {
            slot_ = slot;
            break;
        }
    if (slot_ < 0) {
        errno = EMFILE;
        return;
    }
    InstallHandlers();
    // Blocked while the file is made and noted, so that no signal comes
    // between the two.
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&blocked, signalNumber);
    ::sigprocmask(SIG_BLOCK, &blocked, &previous);
    const int descriptor = ::mkstemp(name.data());
    const int error = errno;
    if (descriptor >= 0) {
        ::close(descriptor);
        std::memcpy(livePaths[static_cast<size_t>(slot_)].data(), name.c_str(), name.size() + 1);
        path_ = name;
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (descriptor < 0) {
        slot_ = -1;
        errno = error;
    }
}

TemporaryFile::~TemporaryFile()
{
    if (path_.empty()) return;
    ::unlink(path_.c_str());
    livePaths[static_cast<size_t>(slot_)][0] = '\0';
}
