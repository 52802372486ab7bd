#pragma once
// A finished file recording, mapped read-only so that it plays back, dumps
// and copies like a memory recording without being read into memory. The
// file must not be shortened while a recording maps it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace gdi::wmf {

class MappedWords {
public:
    // The standard words of the file that follow `skipWords` words (the
    // placeable header); nothing when the file cannot be mapped.
    static std::unique_ptr<MappedWords> Map(const std::filesystem::path& path, std::size_t skipWords);
    // Takes over a mapping that Map made.
    MappedWords(void* address, std::size_t length, std::span<const uint16_t> words)
        : address_(address), length_(length), words_(words)
    {
    }
    ~MappedWords();
    MappedWords(const MappedWords&) = delete;
    MappedWords& operator=(const MappedWords&) = delete;

    std::span<const uint16_t> words() const { return words_; }

private:
    void* address_;
    std::size_t length_;
    std::span<const uint16_t> words_;
};

}  // namespace gdi::wmf
