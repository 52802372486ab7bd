#pragma once
// A finished file recording, mapped read-only when it is first read, so that
// it plays back, dumps and copies like a memory recording without being read
// into memory, and costs nothing when it is never read (an export only
// writes it). The file must not be shortened while a recording maps it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

namespace gdi::wmf {

class MappedWords {
public:
    // The standard words of the open file that follow `skipWords` words (the
    // placeable header); nothing when the file is shorter. The descriptor
    // is duplicated: the caller keeps and closes its own.
    static std::unique_ptr<MappedWords> Open(int descriptor, std::size_t skipWords);
    MappedWords(int descriptor, std::size_t length, std::size_t skipWords)
        : descriptor_(descriptor), length_(length), skipWords_(skipWords)
    {
    }
    ~MappedWords();
    MappedWords(const MappedWords&) = delete;
    MappedWords& operator=(const MappedWords&) = delete;

    // Empty when the file cannot be mapped (too large for the address space
    // left to the process).
    std::span<const uint16_t> words() const;

private:
    int descriptor_;
    std::size_t length_;
    std::size_t skipWords_;
    mutable std::once_flag mapped_;
    mutable void* address_ = nullptr;
    mutable std::span<const uint16_t> words_;
};

}  // namespace gdi::wmf
