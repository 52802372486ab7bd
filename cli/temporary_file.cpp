/*
 * Creates a uniquely named empty file and keeps it noted for removal on an interrupt until the
 * destructor has unlinked it.
 */
#include "cli/temporary_file.h"

#include "platform/kernel/file_errors.h"
#include "platform/kernel/interrupt_cleanup.h"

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
    const InterruptsHeld held;  // until the new file is noted for removal
    // mkstemp writes the chosen characters over the X's in name, so path_ is copied only
    // afterwards.
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0) error_ = LastSystemError();
    if (descriptor >= 0) {
        ::close(descriptor);
        path_ = name;
        slot_ = RemoveOnInterrupt(path_);
    }
}

TemporaryFile::~TemporaryFile()
{
    if (path_.empty()) return;
    ::unlink(path_.c_str());
    // Forgotten only after the unlink: in the other order, a signal between the two would leave
    // the file behind.
    ForgetTemporaryFile(slot_);
}
