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
#include <system_error>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Writes all of the bytes; the error that stopped it.
std::error_code WriteAll(int descriptor, const char* bytes, size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(descriptor, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return LastSystemError();
        if (written == 0) return std::error_code(EIO, std::system_category());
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

// Copies standard input until it holds every row a load reads and one more
// (which tells a load it was cut), or to its end; which side failed.
Problem CopyStandardInput(int to, const std::string& toName)
{
    StreamedRows rows(kMaxRows + 1);
    std::array<char, 64 * 1024> chunk;
    while (rows.wantsMore()) {
        const ssize_t count = ::read(STDIN_FILENO, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return Problem::InFile("standard input", LastSystemError());
        if (count == 0) return {};
        if (const std::error_code error = WriteAll(to, chunk.data(), static_cast<size_t>(count)))
            return Problem::InFile(toName, error);
        rows.feed(std::string_view(chunk.data(), static_cast<size_t>(count)));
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
    Problem problem = CopyStandardInput(descriptor, "a copy of standard input");
    if (::close(descriptor) != 0 && !problem) problem = Problem::InFile("a copy of standard input", LastSystemError());
    if (!problem) copy_ = std::move(copy);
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
