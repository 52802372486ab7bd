/*
 * Maps the file of a finished recording lazily and owns what that takes. Open checks the file's
 * length against the words to skip and duplicates the descriptor, so the caller may close its own
 * at once. The first words() call makes the mapping and later calls reuse it; the view is valid
 * until the destructor unmaps.
 */
#include "platform/gdi/metafile/mapped_words.h"

#include <bit>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gdi::wmf {

// The file holds little-endian words, which the mapping shows as they are.
static_assert(std::endian::native == std::endian::little, "file recordings map little-endian words");

std::unique_ptr<MappedWords> MappedWords::Open(int descriptor, std::size_t skipWords)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || status.st_size <= 0) return nullptr;
    const auto length = static_cast<std::size_t>(status.st_size);
    if (length / 2 < skipWords) return nullptr;
    const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (own < 0) return nullptr;
    return std::make_unique<MappedWords>(own, length, skipWords);
}

std::span<const uint16_t> MappedWords::words() const
{
    // Concurrent first readers wait for one mapping. A failed mmap returns normally, so it counts
    // as done and is not retried.
    std::call_once(mapped_, [this] {
        void* address = ::mmap(nullptr, length_, PROT_READ, MAP_SHARED, descriptor_, 0);
        if (address == MAP_FAILED) return;
        ::madvise(address, length_, MADV_SEQUENTIAL);  // playback reads front to back
        address_ = address;
        const std::span<const uint16_t> all(static_cast<const uint16_t*>(address), length_ / 2);
        words_ = all.subspan(skipWords_);
    });
    return words_;
}

MappedWords::~MappedWords()
{
    if (address_) ::munmap(address_, length_);
    ::close(descriptor_);
}

}  // namespace gdi::wmf
