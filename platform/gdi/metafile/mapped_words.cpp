#include "platform/gdi/metafile/mapped_words.h"

#include <bit>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gdi::wmf {

// The file holds little-endian words, which the mapping shows as they are.
static_assert(std::endian::native == std::endian::little, "file recordings map little-endian words");

std::unique_ptr<MappedWords> MappedWords::Map(const std::filesystem::path& path, std::size_t skipWords)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat status {};
    const bool sized = ::fstat(fd, &status) == 0 && status.st_size > 0;
    const auto length = sized ? static_cast<std::size_t>(status.st_size) : 0;
    void* address = sized ? ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
    ::close(fd);  // the mapping keeps the file open
    if (address == MAP_FAILED) return nullptr;
    const std::size_t wordCount = length / 2;
    if (wordCount < skipWords) {
        ::munmap(address, length);
        return nullptr;
    }
    ::madvise(address, length, MADV_SEQUENTIAL);  // playback reads front to back
    const std::span<const uint16_t> all(static_cast<const uint16_t*>(address), wordCount);
    return std::make_unique<MappedWords>(address, length, all.subspan(skipWords));
}

MappedWords::~MappedWords()
{
    ::munmap(address_, length_);
}

}  // namespace gdi::wmf
