#include "data/sparse_file_text.h"

#include "platform/kernel/parallel_work.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kMinPartBytes = std::size_t{1} << 20;  // smaller parts cost more to start than they save

}  // namespace

// Moves past a hole (its stand-in NULs left to hand out) or into a data
// range at position_; false at the end of the file or on an error.
bool SparseFileText::FindNextRange()
{
    if (holesUnknown_) {
        dataEnd_ = std::numeric_limits<off_t>::max();  // a read that comes short ends it
        return true;
    }
    const off_t data = ::lseek(fd_, position_, SEEK_DATA);
    if (data < 0 && errno == ENXIO) {
        // No data from here on: the end, or a hole that runs to the end.
        struct stat status {};
        if (::fstat(fd_, &status) != 0) {
            error_ = errno;
            return false;
        }
        if (status.st_size <= position_)
            return false;
        standInLeft_ = HoleStandIn(static_cast<std::uint64_t>(status.st_size - position_), pieceLimit_);
        position_ = status.st_size;
        dataEnd_ = position_;
        return true;
    }
    if (data < 0) {
        if (errno != EINVAL && errno != EOPNOTSUPP) {
            error_ = errno;
            return false;
        }
        // Holes cannot be asked for: every byte is read.
        holesUnknown_ = true;
        dataEnd_ = std::numeric_limits<off_t>::max();
        return true;
    }
    if (data > position_) {
        standInLeft_ = HoleStandIn(static_cast<std::uint64_t>(data - position_), pieceLimit_);
        position_ = data;
        dataEnd_ = position_;
        return true;
    }
    const off_t hole = ::lseek(fd_, position_, SEEK_HOLE);
    if (hole < 0) {
        error_ = errno;
        return false;
    }
    // Data was found here, so the range holds at least a byte; a file cut
    // short meanwhile shows as a short read.
    dataEnd_ = std::max(hole, position_ + 1);
    return true;
}

// Where the next `capacity` bytes of the text come from.
std::vector<SparseFileText::Span> SparseFileText::Plan(std::size_t capacity)
{
    std::vector<Span> spans;
    std::size_t planned = 0;
    while (planned < capacity) {
        const std::size_t room = capacity - planned;
        if (standInLeft_ > 0) {
            const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(standInLeft_, room));
            spans.push_back(Span{planned, -1, size});
            standInLeft_ -= size;
            planned += size;
        } else if (dataEnd_ > position_) {
            const std::size_t size =
                static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(dataEnd_ - position_), room));
            spans.push_back(Span{planned, position_, size});
            position_ += static_cast<off_t>(size);
            planned += size;
        } else if (!FindNextRange()) {
            break;
        }
    }
    return spans;
}

// Fills the spans: NULs at once, the data read in parts of at least a
// megabyte, up to `parts` of them side by side, each part looking for the
// mark in what it read.
void SparseFileText::ReadSpans(char* into, std::vector<Span>& spans, int parts, char mark)
{
    std::size_t dataBytes = 0;
    for (const Span& span : spans)
        dataBytes += span.from >= 0 ? span.size : 0;
    parts = static_cast<int>(std::clamp<std::size_t>(dataBytes / kMinPartBytes, 1, static_cast<std::size_t>(std::max(parts, 1))));
    const std::size_t partBytes = std::max<std::size_t>((dataBytes + static_cast<std::size_t>(parts) - 1) / static_cast<std::size_t>(parts), 1);
    // Data spans longer than a part are split into parts of their own.
    std::vector<Span> work;
    for (const Span& span : spans) {
        if (span.from < 0) {
            std::memset(into + span.at, 0, span.size);
            work.push_back(Span{span.at, span.from, span.size, span.size});
            continue;
        }
        for (std::size_t done = 0; done < span.size; done += partBytes) {
            const std::size_t size = std::min(partBytes, span.size - done);
            work.push_back(Span{span.at + done, span.from + static_cast<off_t>(done), size});
        }
    }
    // Side by side, each part is read whole (or to the file's end). One
    // after the other, a read that brings fewer bytes than asked ends this
    // Read, as a read() would: a slow file is then asked again soon.
    auto readWhole = [&](Span& span, bool wholly) {
        while (span.from >= 0 && span.got < span.size) {
            const std::size_t wanted = span.size - span.got;
            const ssize_t count = ::pread(fd_, into + span.at + span.got, wanted, span.from + static_cast<off_t>(span.got));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                span.error = count < 0 ? errno : 0;
                return false;
            }
            span.got += static_cast<std::size_t>(count);
            if (!wholly && static_cast<std::size_t>(count) < wanted)
                return false;
        }
        return true;
    };
    auto readSpan = [&](std::size_t k, bool wholly) {
        Span& span = work[k];
        const bool whole = readWhole(span, wholly);
        if (const void* found = std::memchr(into + span.at, mark, span.got))
            span.markAt = static_cast<std::size_t>(static_cast<const char*>(found) - into);
        return whole;
    };
    if (parts > 1) {
        RunInParallel(work.size(), [&](std::size_t k) { readSpan(k, true); });
    } else {
        for (std::size_t k = 0; k < work.size(); ++k)
            if (!readSpan(k, false))
                break;
    }
    spans = std::move(work);
}

ssize_t SparseFileText::Read(char* into, std::size_t capacity, int parts, char mark, std::size_t& markAt)
{
    markAt = kNoMark;
    if (error_ != 0) {
        errno = error_;
        return -1;
    }
    std::vector<Span> spans = Plan(capacity);
    if (error_ != 0) {
        errno = error_;
        return -1;
    }
    ReadSpans(into, spans, parts, mark);
    // The text runs up to the first span cut short: there the file ended
    // (it was cut meanwhile, or its size was not known) or a read came
    // short, and the next Read starts where that span's bytes end.
    std::size_t total = 0;
    for (const Span& span : spans) {
        if (span.error != 0) {
            error_ = span.error;
            errno = error_;
            return -1;
        }
        total = span.at + span.got;
        if (markAt == kNoMark)
            markAt = span.markAt;
        if (span.got < span.size) {
            position_ = span.from + static_cast<off_t>(span.got);
            dataEnd_ = position_;
            standInLeft_ = 0;
            break;
        }
    }
    return static_cast<ssize_t>(total);
}
