// Test helper for the desktop tests, run on an X server:
//   cursor_probe
// Prints the cursor the server shows now (the one of the window under the
// pointer) as one line: its name ("-" when it has none), its size and a
// checksum of its picture, so that a scenario can tell two cursors apart.
// Exit status 1 without a display or the XFIXES extension.

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cursor_probe: no display\n");
        return 1;
    }
    int eventBase = 0, errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "cursor_probe: the server has no XFIXES\n");
        XCloseDisplay(display);
        return 1;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) {
        std::fprintf(stderr, "cursor_probe: no cursor image\n");
        XCloseDisplay(display);
        return 1;
    }
    // FNV-1a over the ARGB pixels (each in an unsigned long).
    uint32_t checksum = 2166136261u;
    const size_t pixels = static_cast<size_t>(image->width) * image->height;
    for (size_t i = 0; i < pixels; ++i) {
        const auto argb = static_cast<uint32_t>(image->pixels[i]);
        for (int shift = 0; shift < 32; shift += 8) {
            checksum ^= (argb >> shift) & 0xFFu;
            checksum *= 16777619u;
        }
    }
    std::printf("%s %ux%u %08x\n", image->name && *image->name ? image->name : "-", image->width, image->height,
                checksum);
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
