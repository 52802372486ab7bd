#include "platform/user/batch_application.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

struct BatchApplication::Application {
    Application(int& argc, char** argv) : application(argc, argv) {}
    QGuiApplication application;
};

namespace {

// Qt's own notes (a missing runtime folder, say) mean nothing to the user of
// a batch command: only its errors are shown.
void ShowOnlyQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "vantrel: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

BatchApplication::BatchApplication(char* programName) : argv_{programName, nullptr} {}

BatchApplication::~BatchApplication() = default;

void BatchApplication::start()
{
    if (application_) return;
    // A batch command draws nothing on a screen: whatever platform the
    // desktop names (xcb or wayland without a display would abort), Qt
    // gets the one that needs none.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(ShowOnlyQtErrors);
    application_ = std::make_unique<Application>(argc_, argv_);
}
