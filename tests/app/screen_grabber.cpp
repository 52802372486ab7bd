// Test helper for the desktop tests, run on an X server:
//   screen_grabber EXPECTED.png SHOT.png [TIMEOUT_SECONDS]
// Takes screenshots of the whole screen until EXPECTED appears in one,
// pixel for pixel (the window's client area), then writes the last
// screenshot to SHOT.png. Exit status 0 when found, 1 when not in time.
//   screen_grabber --window ID SHOT.png
// Writes what the window (an X window id) shows now to SHOT.png.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool RowMatches(const QImage& shot, const QImage& expected, int x, int y, int row)
{
    const auto* a = reinterpret_cast<const QRgb*>(shot.constScanLine(y + row)) + x;
    const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(row));
    return std::memcmp(a, b, sizeof(QRgb) * static_cast<size_t>(expected.width())) == 0;
}

// Where expected appears in shot, or (-1, -1).
QPoint Find(const QImage& shot, const QImage& expected)
{
    for (int y = 0; y + expected.height() <= shot.height(); ++y)
        for (int x = 0; x + expected.width() <= shot.width(); ++x) {
            if (!RowMatches(shot, expected, x, y, 0)) continue;
            int row = 1;
            while (row < expected.height() && RowMatches(shot, expected, x, y, row)) ++row;
            if (row == expected.height()) return QPoint(x, y);
        }
    return QPoint(-1, -1);
}

QImage Opaque(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--window") == 0) {
        QGuiApplication application(argc, argv);
        const auto window = static_cast<WId>(std::strtoull(argv[2], nullptr, 0));
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
        return !shot.isNull() && shot.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: screen_grabber EXPECTED.png SHOT.png [TIMEOUT_SECONDS]\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QImage expected = Opaque(QImage(QString::fromLocal8Bit(argv[1])));
    if (expected.isNull()) {
        std::fprintf(stderr, "screen_grabber: cannot read %s\n", argv[1]);
        return 2;
    }
    const double timeout = argc > 3 ? std::atof(argv[3]) : 20;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(timeout * 1000));
    QImage shot;
    QPoint found(-1, -1);
    while (std::chrono::steady_clock::now() < deadline) {
        shot = Opaque(QGuiApplication::primaryScreen()->grabWindow(0).toImage());
        found = Find(shot, expected);
        if (found.x() >= 0) break;
        QThread::msleep(200);
    }
    shot.save(QString::fromLocal8Bit(argv[2]));
    if (found.x() < 0) {
        std::fprintf(stderr, "screen_grabber: the expected picture is not on the screen\n");
        return 1;
    }
    std::printf("found at %d,%d\n", found.x(), found.y());
    return 0;
}
