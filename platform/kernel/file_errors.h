#pragma once
// Why a file is not read or written, where errno has no word for it. The
// codes live in their own category, so a std::error_code carries either a
// system error or one of these, and message() says which in plain words.

#include <system_error>

enum class FileError {
    NotRegularFile = 1,   // a FIFO, a device, a socket: only regular files are read and replaced
    Utf16Text,            // starts with a UTF-16 byte-order mark
    ChangedWhileRead,     // the name led to another file on the second pass
    SameAsInput,          // the output would replace the file being read
    SettingsLocked,       // another process holds the settings file's lock
    ForeignSharedLink,
    NotText,              // holds control characters no text holds (a NUL): some other kind of file    // a link another user planted in a world-writable sticky folder
};

const std::error_category& FileErrorCategory();
std::error_code make_error_code(FileError error);

template <>
struct std::is_error_code_enum<FileError> : std::true_type {};

// The error of errno as it is now.
std::error_code LastSystemError();

// An errno for callers that report through it: the system error itself, or
// EOPNOTSUPP for a refusal of ours.
int ErrnoOf(std::error_code error);
