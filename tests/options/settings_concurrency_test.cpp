// The settings file shared by several processes of the program at once, and
// by one that is killed while it seeds: no scheme and no option is ever lost,
// and the file never holds part of the built-in schemes.

#include "document/color_schemes.h"

#include "platform/kernel/private_profile.h"
#include "tests/support/outside_programs.h"
#include "tests/support/layer_state.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The built-in schemes the file holds, by key.
int BuiltInSchemesInFile()
{
    const PrivateProfileSnapshot settings = PrivateProfileSnapshot::Read(kSettingsFileName);
    int found = 0;
    for (int k = 0; k < kBuiltInSchemeCount; ++k)
        found += settings.Value(kSchemeSection, "Scheme" + std::to_string(k)) == BuiltInSchemes[k];
    return found;
}

// What the System Options dialog writes on OK.
void WriteClipboardOptions()
{
    UpdatePrivateProfile(kSettingsFileName, [](PrivateProfileSnapshot& settings) {
        settings.Set("Options", "ClipboardCopyMetafile", "0");
        settings.Set("Options", "ClipboardCopyBitmap", "0");
        return true;
    });
}

// Starts each job in a process of its own, all released at one moment.
std::vector<pid_t> StartTogether(const std::vector<std::function<void()>>& jobs)
{
    int gate[2];
    if (::pipe(gate) != 0)
        return {};
    std::vector<pid_t> children;
    for (const auto& job : jobs) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(gate[1]);
            char go;
            (void)!::read(gate[0], &go, 1);  // returns when the gate closes
            job();
            ::_exit(0);
        }
        children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    return children;
}

bool AllEndedWell(const std::vector<pid_t>& children)
{
    bool well = !children.empty();
    for (pid_t child : children) {
        int status = 0;
        well = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && well;
    }
    return well;
}

class SettingsConcurrencyTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }

    TemporaryConfigHome home;
};

// Two instances start on a fresh file while a third saves its System
// Options: whoever writes last writes what the others wrote before.
TEST_F(SettingsConcurrencyTest, TwoSeedersAndAnOptionsWriterLoseNothing)
{
    auto seed = [] {
        int16_t count = 0;
        std::array<ColorScheme, kMaxSchemes> table{};
        LoadColorSchemes(count, table);
    };
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(home.settingsFolder());
        ASSERT_TRUE(AllEndedWell(StartTogether({seed, seed, WriteClipboardOptions})));
        ASSERT_EQ(BuiltInSchemesInFile(), kBuiltInSchemeCount);
        const PrivateProfileSnapshot settings = PrivateProfileSnapshot::Read(kSettingsFileName);
        ASSERT_EQ(settings.GetInt("Options", "ClipboardCopyMetafile", 9), 0);
        ASSERT_EQ(settings.GetInt("Options", "ClipboardCopyBitmap", 9), 0);
    }
}

// Killed at any moment of seeding, the program leaves a file with none or
// all of the built-in schemes, and the next start completes it.
TEST_F(SettingsConcurrencyTest, ASeederKilledAtAnyMomentLeavesNoneOrAll)
{
    std::mt19937 random(2024);
    int sawNone = 0;
    int sawAll = 0;
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(home.settingsFolder());
        home.WriteSettings("[Options]\nClipboardCopyBitmap=0\n");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            LoadColorSchemes(schemeCount, SchemeTable);
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 1500));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        const int found = BuiltInSchemesInFile();
        ASSERT_TRUE(found == 0 || found == kBuiltInSchemeCount) << found << " built-in schemes";
        (found == 0 ? sawNone : sawAll) += 1;
        EXPECT_EQ(PrivateProfileSnapshot::Read(kSettingsFileName).GetInt("Options", "ClipboardCopyBitmap", 9), 0);

        ASSERT_EQ(LoadColorSchemes(schemeCount, SchemeTable), 0);
        EXPECT_EQ(schemeCount, kBuiltInSchemeCount);
        EXPECT_EQ(BuiltInSchemesInFile(), kBuiltInSchemeCount);
    }
    // Not asserted (timing decides), but shown: where the kills fell.
    std::printf("killed before the write: %d, after it: %d\n", sawNone, sawAll);
}

}  // namespace
