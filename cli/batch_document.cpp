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
#include <cstring>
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

// Copies from one descriptor to another; "" or which side failed and why.
std::string Copy(int from, const std::string& fromName, int to, const std::string& toName)
{
    std::array<char, 64 * 1024> chunk;
    for (;;) {
        const ssize_t count = ::read(from, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return fromName + ": " + std::strerror(errno);
        if (count == 0) return "";
        if (const std::error_code error = WriteAll(to, chunk.data(), static_cast<size_t>(count)))
            return toName + ": " + error.message();
    }
}

// Copies standard input until it holds every row a load reads and one more
// (which tells a load it was cut), or to its end; "" or which side failed.
std::string CopyStandardInput(int to, const std::string& toName)
{
    StreamedRows rows(kMaxRows + 1);
    std::array<char, 64 * 1024> chunk;
    while (rows.wantsMore()) {
        const ssize_t count = ::read(STDIN_FILENO, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return "standard input: " + std::string(std::strerror(errno));
        if (count == 0) return "";
        if (const std::error_code error = WriteAll(to, chunk.data(), static_cast<size_t>(count)))
            return toName + ": " + error.message();
        rows.feed(std::string_view(chunk.data(), static_cast<size_t>(count)));
    }
    return "";
}

}  // namespace

int ReportBatchFailure(int status, const std::string& message)
{
    std::fprintf(stderr, "vantrel: %s\n", message.c_str());
    return status;
}

int ReportUsageError(const std::string& message)
{
    return ReportBatchFailure(kBatchUsageError, message + "\nTry 'vantrel --help' for more information.");
}

BatchDataFile::BatchDataFile(std::string name) : name_(std::move(name))
{
    const std::optional<FileIdentity> file = name_ == "-" ? IdentityOfDescriptor(STDIN_FILENO) : IdentityOf(name_);
    if (file) KeepFromReplacement(*file);
}

std::string BatchDataFile::pathToLoad()
{
    if (name_ != "-") return name_;
    if (copy_) return copy_->path();
    copy_ = std::make_unique<TemporaryFile>("stdin");
    std::error_code made = copy_->error();
    const int descriptor = made ? -1 : ::open(copy_->path().c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0 && !made) made = LastSystemError();
    if (descriptor < 0) {
        problem_ = "a copy of standard input cannot be made: " + made.message();
    } else {
        problem_ = CopyStandardInput(descriptor, "a copy of standard input");
        if (::close(descriptor) != 0 && problem_.empty())
            problem_ = "a copy of standard input: " + std::string(std::strerror(errno));
    }
    if (!problem_.empty()) {
        copy_.reset();
        return "";
    }
    return copy_->path();
}

int LoadBatchDataFile(BatchDataFile& file, int16_t* countResult)
{
    const std::string path = file.pathToLoad();
    if (path.empty()) return ReportBatchFailure(kBatchFailure, file.problem());
    std::error_code failure;
    const LoadResult result = LoadDataFile(path, layout, columns, countResult, &failure);
    if (result != LoadOk) {
        layout.columnCount = 0;
        return ReportBatchFailure(kBatchFailure, file.displayName() + ": " + LoadFailureText(result, failure));
    }
    WarnIfCut(path, file.displayName());
    return 0;
}

int StartBatchDocument(BatchDataFile& file, int16_t width, int16_t height, ChartKind kind)
{
    currentKind = ChartKind::Bar;
    SetWindowCreationDefaults();
    SetPlotRectangle(layout, width, height);
    if (LoadStartupSettings() != 0)
        std::fprintf(stderr, "vantrel: warning: an invalid color scheme value was detected; some colors may "
                             "not have been loaded properly\n");
    WarnAboutSettings();
    currentKind = kind;
    return LoadBatchDataFile(file);
}

std::string CopyToStandardOutput(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return path + ": " + std::strerror(errno);
    const std::string error = Copy(descriptor, path, STDOUT_FILENO, "standard output");
    ::close(descriptor);
    return error;
}
