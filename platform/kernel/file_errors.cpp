/*
 * Gives FileError values a category and messages of their own, so they travel as std::error_code
 * beside errno failures, and converts errno to such codes and back.
 */
#include "platform/kernel/file_errors.h"

#include <cerrno>
#include <string>

namespace {

class FileErrorCategoryImpl final : public std::error_category {
public:
    const char* name() const noexcept override { return "vantrel file"; }
    std::string message(int code) const override
    {
        switch (static_cast<FileError>(code)) {
        case FileError::NotRegularFile: return "not a regular file";
        case FileError::Utf16Text: return "UTF-16 text is not read; save the file as UTF-8 or ASCII";
        case FileError::ChangedWhileRead: return "the file was replaced while it was read";
        case FileError::SameAsInput: return "is the data file itself; choose another output file";
        case FileError::SettingsLocked: return "another program holds the settings file's lock";
        case FileError::NotText: return "not a text file";
        case FileError::ForeignSharedLink: return "refusing to follow a link another user owns in a shared folder";
        }
        // Reached by a number that matches no case, since an error_code can carry any int.
        return "unknown file error";
    }
};

}  // namespace

const std::error_category& FileErrorCategory()
{
    // Categories compare by address, so every code must refer to this one object.
    static const FileErrorCategoryImpl category;
    return category;
}

std::error_code make_error_code(FileError error) { return {static_cast<int>(error), FileErrorCategory()}; }

// Call before anything else can change errno; zero becomes EIO, so the result always tests as an
// error.
std::error_code LastSystemError() { return {errno ? errno : EIO, std::system_category()}; }

int ErrnoOf(std::error_code error)
{
    if (!error)
        return 0;
    // Only system codes hold errno numbers; FileError::SameAsInput, for one, gives EOPNOTSUPP, not
    // its enum value.
    return error.category() == std::system_category() ? error.value() : EOPNOTSUPP;
}
