// Feeds arbitrary bytes to what reads metafiles handed to us (the clipboard
// may hold anything): the dump of the bytes, reading them as a recording,
// and playing that into a bitmap and into another recording. Playback must
// end, stay within the bitmap and leave no object behind.

#include <cstdint>
#include <span>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_diagnostics.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile/metafile_dump.h"

namespace {

void Require(bool condition)
{
    if (!condition) __builtin_trap();
}

void PlayIntoABitmap(HMETAFILE metafile)
{
    const HDC dc = CreateCompatibleDC(HDC{});
    const HBITMAP bitmap = CreateCompatibleBitmap(HDC{}, 64, 48);
    const HBITMAP previous = SelectObject(dc, bitmap);
    Require(PlayMetaFile(dc, metafile));
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

void PlayIntoARecording(HMETAFILE metafile)
{
    const HDC dc = CreateMetaFile(nullptr);
    Require(PlayMetaFile(dc, metafile));
    const HMETAFILE copy = CloseMetaFile(dc);
    // The copy is well formed: it reads back.
    const HMETAFILE reread = SetMetaFileBytes(GetMetaFileBytes(copy));
    Require(bool(copy) == bool(reread));
    DeleteMetaFile(reread);
    DeleteMetaFile(copy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    DescribeMetaFileBytes(bytes);
    const std::size_t objects = GdiLiveObjectCount();
    const std::size_t contexts = GdiLiveDeviceContextCount();
    const HMETAFILE metafile = SetMetaFileBytes(bytes);
    if (metafile) {
        PlayIntoABitmap(metafile);
        PlayIntoARecording(metafile);
        DescribeMetaFile(metafile);
        DeleteMetaFile(metafile);
    }
    Require(GdiLiveObjectCount() == objects);
    Require(GdiLiveDeviceContextCount() == contexts);
    return 0;
}
