/*
 * Asks the system for a file's device and inode, by path or by open descriptor, and compares files
 * by that pair.
 */
#include "platform/kernel/file_identity.h"

#include <sys/stat.h>

namespace {

FileIdentity Of(const struct stat& status) { return FileIdentity{status.st_dev, status.st_ino}; }

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return Of(status);
}

std::optional<FileIdentity> IdentityOfDescriptor(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return Of(status);
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    const std::optional<FileIdentity> first = IdentityOf(a);
    // Two missing files would give two empty optionals, which compare equal, hence the test of
    // first.
    return first && first == IdentityOf(b);
}
