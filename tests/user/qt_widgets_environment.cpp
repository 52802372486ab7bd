// A Qt widgets application for the whole test run on the offscreen platform.

#include "platform/user/qt_user_bridge.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace {

// Keeps one QApplication alive for all tests and resets the window layer before destroying it,
// since widgets must not outlive it.
class QtWidgetsApplication : public testing::Environment {
public:
    void SetUp() override
    {
        // Qt picks its platform while QApplication is constructed, so this comes first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override
    {
        ResetWindowLayer();
        application_.reset();
    }

private:
    // QApplication keeps references to these, so they must outlive it.
    int argc_ = 1;
    char name_[16] = "window_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] testing::Environment* const kQtWidgetsApplication =
    testing::AddGlobalTestEnvironment(new QtWidgetsApplication);

}  // namespace
