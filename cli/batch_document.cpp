#include "cli/batch_document.h"

#include "app/startup.h"
#include "cli/batch_warnings.h"
#include "data/loader.h"
#include "data/streamed_rows.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/file_errors.h"
#include "platform/kernel/file_identity.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Writes all of the bytes; the error that stopped it.
std::error_code WriteAll(int descriptor, const char* bytes, size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(descriptor, bytes, count);
        // A signal that came before any byte was written is no failure: the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return LastSystemError();
        // A write of 0 bytes sets no errno, and trying again could loop forever, so it ends as an
        // I/O error.
        if (written == 0) return std::error_code(EIO, std::system_category());
        // A pipe may take less than it was offered: with 65536 bytes to write and 4096 taken, the
        // next turn starts at byte 4096 with 61440 left.
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return {};
}

// Copies from one descriptor to another; a problem names the side that failed.
Problem Copy(int from, const std::string& fromName, int to, const std::string& toName)
{
    std::array<char, 64 * 1024> chunk;
    for (;;) {
        const ssize_t count = ::read(from, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return Problem::InFile(fromName, LastSystemError());
        if (count == 0) return {};
        if (Problem problem = Problem::InFile(toName, WriteAll(to, chunk.data(), static_cast<size_t>(count))))
            return problem;
    }
}

// The most of standard input a copy holds. The loader's rows are bounded
// (16384 of at most 2045 characters, 32 MiB of text) but not the text
// between them: blank lines and comments could come without end. Twice the
// most the rows can fill keeps every file of rows with room for its notes.
constexpr size_t kStandardInputBound = size_t{64} << 20;

// The bytes of a chunk that fit within the bound when `copied` are held:
// up to the chunk's last line end among them, so no number is cut in two.
size_t BytesWithinBound(std::string_view chunk, size_t copied)
{
    const std::string_view room = chunk.substr(0, kStandardInputBound - copied);
    if (room.size() == chunk.size()) return room.size();
    const size_t lineEnd = room.rfind('\n');
    return lineEnd == std::string_view::npos ? room.size() : lineEnd + 1;
}

// Copies standard input until it holds every row a load reads and one more
// (which tells a load it was cut), to its end, or up to the bound (cut says
// so); which side failed.
Problem CopyStandardInput(int to, const std::string& toName, bool& cut)
{
    StreamedRows rows(kMaxRows + 1);
    std::array<char, 64 * 1024> chunk;
    size_t copied = 0;
    cut = false;
    while (rows.wantsMore() && !cut) {
        const ssize_t count = ::read(STDIN_FILENO, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return Problem::InFile("standard input", LastSystemError());
        if (count == 0) return {};
        const std::string_view fresh(chunk.data(), static_cast<size_t>(count));
        const size_t kept = BytesWithinBound(fresh, copied);
        cut = kept < fresh.size();
        if (const std::error_code error = WriteAll(to, fresh.data(), kept)) return Problem::InFile(toName, error);
        copied += kept;
        rows.feed(fresh.substr(0, kept));
    }
    return {};
}

}  // namespace

BatchDataFile::BatchDataFile(std::string name, bool quiet) : name_(std::move(name)), quiet_(quiet)
{
    kept_ = name_ == "-" ? IdentityOfDescriptor(STDIN_FILENO) : IdentityOf(name_);
    if (kept_) KeepFromReplacement(*kept_);
}

BatchDataFile::~BatchDataFile()
{
    if (kept_) AllowReplacement(*kept_);
}

Problem BatchDataFile::prepare()
{
    if (name_ != "-" || copy_) return {};
    auto copy = std::make_unique<TemporaryFile>("stdin");
    if (copy->path().empty())
        return Problem::InFile("a copy of standard input cannot be made", copy->error());
    const int descriptor = ::open(copy->path().c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) return Problem::InFile("a copy of standard input cannot be made", LastSystemError());
    bool cut = false;
    Problem problem = CopyStandardInput(descriptor, "a copy of standard input", cut);
    if (::close(descriptor) != 0 && !problem) problem = Problem::InFile("a copy of standard input", LastSystemError());
    if (!problem) copy_ = std::move(copy);
    if (!problem && cut && !quiet_)
        std::fprintf(stderr, "vantrel: warning: standard input: only its first %zu MiB are read\n",
                     kStandardInputBound >> 20);
    return problem;
}

Problem LoadBatchDataFile(BatchDataFile& file, bool* ragged)
{
    if (Problem problem = file.prepare()) return problem;
    std::error_code failure;
    int16_t countResult = 0;
    const LoadResult result = LoadDataFile(file.path(), layout, columns, &countResult, &failure);
    if (result != LoadOk) {
        layout.columnCount = 0;
        return Problem::Failed(file.displayName() + ": " + LoadFailureText(result, failure));
    }
    if (ragged) *ragged = countResult == 1;
    if (!file.quiet()) WarnAboutDataFile(file.path(), file.displayName());
    return {};
}

Problem StartBatchDocument(BatchDataFile& file, ChartKind kind)
{
    SetWindowCreationDefaults();
    if (LoadStartupSettings() != 0 && !file.quiet())
        std::fprintf(stderr, "vantrel: warning: an invalid color scheme value was detected; some colors may "
                             "not have been loaded properly\n");
    if (!file.quiet()) WarnAboutSettings();
    currentKind = kind;
    return LoadBatchDataFile(file);
}

void SetBatchClientArea(const RECT& client)
{
    SetPlotRectangle(layout, client.right, client.bottom);
}

Problem CopyToStandardOutput(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return Problem::InFile(path, LastSystemError());
    Problem problem = Copy(descriptor, path, STDOUT_FILENO, "standard output");
    ::close(descriptor);
    return problem;
}
