#include "cli/temporary_file.h"

#include "platform/kernel/file_errors.h"
#include "platform/kernel/interrupt_cleanup.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {

std::string Folder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder && folder[0] == '/' ? folder : "/tmp";
}

}  // namespace

TemporaryFile::TemporaryFile(const char* purpose)
{
    std::string name = Folder() + "/vantrel-" + purpose + "-XXXXXX";
    // The signals wait while the file is made and noted for removal, so
    // that none comes between the two.
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&blocked, signalNumber);
    ::sigprocmask(SIG_BLOCK, &blocked, &previous);
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0) error_ = LastSystemError();
    if (descriptor >= 0) {
        ::close(descriptor);
        path_ = name;
        slot_ = RemoveOnInterrupt(path_);
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

TemporaryFile::~TemporaryFile()
{
    if (path_.empty()) return;
    ::unlink(path_.c_str());
    ForgetTemporaryFile(slot_);
}
