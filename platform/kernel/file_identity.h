#pragma once
// Which file a name leads to: its device and inode, the same through every
// name and link that reaches it.

#include <filesystem>
#include <optional>
#include <sys/types.h>

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Following links; nothing when the name leads to no file.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);
std::optional<FileIdentity> IdentityOfDescriptor(int fd);

// Whether both names lead to one existing file.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);
