/*
 * Turns a bitmap's pixels into a PNG, either as a string or as a file that replaces the one at a
 * path. Both ways reach the pixels through RowsOf and leave the encoding to the PNG encoder. For a
 * file, ReplacementOutput gathers the encoder's bytes and passes them on in stretches; the last
 * flush must come before the commit.
 */
#include "platform/gdi/picture_files.h"

#include "platform/gdi/png/png_encoder.h"
#include "platform/gdi/objects/object_table.h"
#include "platform/gdi/raster/pixel_buffer.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/file_errors.h"

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

// The result points at the bitmap's own pixels and copies none, so the bitmap must outlive its
// use.
std::optional<gdi::png::PixelRows> RowsOf(HBITMAP bitmap)
{
    const auto* object = gdi::Objects().findAs<gdi::BitmapObject>(bitmap);
    if (!object) return std::nullopt;
    const gdi::PixelBuffer& pixels = *object->pixels;
    return gdi::png::PixelRows{pixels.constBits(), pixels.width(), pixels.height(), pixels.wordsPerLine()};
}

// The PNG file into the replacement's temporary file as it is made, a
// stretch of bytes at a time: a picture of 16384 x 16384 pixels never has
// its whole file in memory.
class ReplacementOutput final : public gdi::png::PngOutput {
public:
    explicit ReplacementOutput(AtomicFileReplacement& file) : file_(file) {}

    bool write(std::string_view bytes) override
    {
        pending_.append(bytes);
        // True may mean only that the bytes are pending: 1,048,575 wait, one more sends them all.
        // A failure can therefore first show at a later flush.
        return pending_.size() < kStretch || flush();
    }
    bool overwrite(std::size_t offset, std::string_view bytes) override
    {
        // The place to overwrite may still be pending, as in a picture whose whole file is under
        // one stretch.
        if (!flush()) return false;
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t written = ::pwrite(file_.descriptor(), bytes.data() + done, bytes.size() - done,
                                             static_cast<off_t>(offset + done));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                // A write of zero bytes sets no errno, so EIO is given; trying again could loop
                // forever.
                file_.fail(written == 0 ? std::error_code(EIO, std::system_category()) : LastSystemError());
                return false;
            }
            done += static_cast<std::size_t>(written);
        }
        return true;
    }
    bool flush()
    {
        const bool written = !file_.write(pending_);
        pending_.clear();
        return written;
    }

private:
    static constexpr std::size_t kStretch = std::size_t{1} << 20;
    AtomicFileReplacement& file_;
    std::string pending_;
};

}  // namespace

std::string BitmapPngBytes(HBITMAP bitmap)
{
    const std::optional<gdi::png::PixelRows> rows = RowsOf(bitmap);
    // Empty both for a handle that is no bitmap and for a picture the encoder refuses.
    return rows ? gdi::png::EncodePng(*rows) : std::string{};
}

bool SaveBitmapPng(HBITMAP bitmap, const std::filesystem::path& path, std::error_code& error)
{
    const std::optional<gdi::png::PixelRows> rows = RowsOf(bitmap);
    // Checked before the replacement is made, so a bad handle leaves the path alone.
    if (!rows) {
        error = std::error_code(EINVAL, std::system_category());
        return false;
    }
    AtomicFileReplacement file(path);
    error = file.error();
    if (error) return false;
    ReplacementOutput out(file);
    // A picture the encoder refuses (empty, too large) fails as before; a
    // write that failed says why.
    if (!gdi::png::WritePng(*rows, out) || !out.flush())
        file.fail(file.error() ? file.error() : std::error_code(EINVAL, std::system_category()));
    // Reached after a failed encode too: the result rests on commit giving back the error passed
    // to fail.
    error = file.commit();
    return !error;
}

bool SaveBitmapPng(HBITMAP bitmap, const std::filesystem::path& path)
{
    std::error_code ignored;
    return SaveBitmapPng(bitmap, path, ignored);
}
