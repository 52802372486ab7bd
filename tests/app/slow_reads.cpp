// Test helper, preloaded into the program by a desktop test: the reads of
// one file become slow, as from a slow network share, so that the test can
// stop a load at its leisure whatever the machine's speed.
//   SLOW_READS_FILE=/path/of/file LD_PRELOAD=/path/of/slow_reads.so program
// Each read or pread of that file (known by its device and inode) brings at
// most 16 KiB and takes 20 ms longer.

// This file defines read and pread themselves: the fortified inline
// versions the C library's headers give under _FORTIFY_SOURCE would be a
// second definition (clang refuses it).
#undef _FORTIFY_SOURCE

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

constexpr size_t kMostBytes = 16 * 1024;
constexpr auto kDelay = std::chrono::milliseconds(20);

struct SlowFile {
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
};

const SlowFile& Target()
{
    static const SlowFile target = [] {
        SlowFile file;
        struct stat status {};
        const char* name = std::getenv("SLOW_READS_FILE");
        if (name && ::stat(name, &status) == 0) file = SlowFile{true, status.st_dev, status.st_ino};
        return file;
    }();
    return target;
}

bool IsSlow(int fd)
{
    struct stat status {};
    const SlowFile& target = Target();
    return target.known && ::fstat(fd, &status) == 0 && status.st_dev == target.device &&
           status.st_ino == target.inode;
}

template <class Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Runs one read of the slow file: late and short.
template <class Read>
ssize_t SlowRead(size_t count, Read&& read)
{
    std::this_thread::sleep_for(kDelay);
    return read(std::min(count, kMostBytes));
}

}  // namespace

extern "C" ssize_t read(int fd, void* into, size_t count)
{
    static const auto next = Next<ssize_t (*)(int, void*, size_t)>("read");
    if (!IsSlow(fd)) return next(fd, into, count);
    return SlowRead(count, [&](size_t bytes) { return next(fd, into, bytes); });
}

extern "C" ssize_t pread(int fd, void* into, size_t count, off_t offset)
{
    static const auto next = Next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    if (!IsSlow(fd)) return next(fd, into, count, offset);
    return SlowRead(count, [&](size_t bytes) { return next(fd, into, bytes, offset); });
}

extern "C" ssize_t pread64(int fd, void* into, size_t count, off64_t offset)
{
    static const auto next = Next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
    if (!IsSlow(fd)) return next(fd, into, count, offset);
    return SlowRead(count, [&](size_t bytes) { return next(fd, into, bytes, offset); });
}
