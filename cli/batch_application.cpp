#include "cli/batch_application.h"

#include <cstdio>
#include <cstdlib>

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

void BatchApplication::start()
{
    if (application_) return;
    // A batch command draws nothing on a screen: whatever platform the
    // desktop names (xcb or wayland without a display would abort), Qt
    // gets the one that needs none.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(ShowOnlyQtErrors);
    application_.emplace(argc_, argv_);
}
