#pragma once
// The Qt application object of a batch command, made only when the command
// needs one: bitmaps and metafiles are drawn and written by the program's own
// code, while SVG pictures and printers paint through Qt, which wants an
// application. Making it costs as much as drawing a typical chart, so the
// commands that can do without it do.

#include <memory>

class BatchApplication {
public:
    explicit BatchApplication(char* programName);
    ~BatchApplication();
    BatchApplication(const BatchApplication&) = delete;
    BatchApplication& operator=(const BatchApplication&) = delete;

    // Makes the application object (once) on Qt's offscreen platform,
    // whatever QT_QPA_PLATFORM says: no display is used.
    void start();

private:
    // Qt keeps references to these for the application's life. It sees only
    // our name: it would take options such as --style for itself.
    int argc_ = 1;
    char* argv_[2];
    struct Application;
    std::unique_ptr<Application> application_;
};
