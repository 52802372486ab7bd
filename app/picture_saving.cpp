#include "app/picture_saving.h"

#include "data/open_data_file.h"
#include "render/draw_context.h"

#include <cerrno>
#include <cstring>

namespace {

ChartPictureWriter pictureWriter = nullptr;

// The renderers' keyboard poll is off while the picture is drawn, so that
// a key pressed meanwhile cannot leave a picture cut short.
class KeyboardPollPaused {
public:
    KeyboardPollPaused() : poll_(DrawContext.pollKeyboard) { DrawContext.pollKeyboard = 0; }
    ~KeyboardPollPaused()
    {
        DrawContext.pollKeyboard = poll_;
        DrawContext.abortDrawing = 0;
    }
    KeyboardPollPaused(const KeyboardPollPaused&) = delete;
    KeyboardPollPaused& operator=(const KeyboardPollPaused&) = delete;

private:
    int16_t poll_;
};

}  // namespace

void SetChartPictureWriter(ChartPictureWriter writer) { pictureWriter = writer; }

std::string SaveChartPicture(PictureFormat format, const RECT& client, const std::string& path)
{
    if (!pictureWriter) return path + ": " + std::strerror(ENOTSUP);
    KeyboardPollPaused paused;
    DrawContext.abortDrawing = 0;
    return pictureWriter(format, client, path, LoadedDataFile());
}
