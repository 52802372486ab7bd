// A load asked to stop between its reads: whichever pass and whichever way
// of reading (line by line, or chunks in slices on threads) it is in, it
// fails as stopped; a hook that never asks lets it end as before.

#include "data/loader.h"
#include "data/data_state.h"
#include "data/load_stop.h"

#include "tests/support/layer_state.h"
#include "tests/support/program_state.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>

namespace {

// The hook's state: how often it was asked, and at which asking it says stop.
int asked = 0;
int stopAt = 0;  // 0: never

bool CountingHook() { return ++asked == stopAt || (stopAt > 0 && asked > stopAt); }

std::string Rows(int rows, int perRow)
{
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < perRow; ++c) text += std::to_string((r * 31 + c * 7) % 1000) + " ";
        text += "\n";
    }
    return text;
}

class LoadStop : public testing::Test {
protected:
    void SetUp() override
    {
        ResetProgramState();
        asked = 0;
        stopAt = 0;
        previous_ = SetLoadStopHook(&CountingHook);
    }
    void TearDown() override
    {
        SetLoadStopHook(previous_);
        ResetDataState();
        ResetProgramState();
    }

    LoadResult Load(std::error_code& failure)
    {
        return LoadDataFile(path_, layout, columns, nullptr, &failure);
    }

    TemporaryFolder files_;
    // About 1.3 MB: several reads of the line-by-line buffer, many chunks.
    std::string path_ = files_.Write("rows.dat", Rows(16000, 20));
    LoadStopAsked previous_ = nullptr;
};

struct Reading {
    const char* name;
    LoaderThreading threads;
};

class LoadStopReading : public LoadStop, public testing::WithParamInterface<Reading> {};

TEST_P(LoadStopReading, AStopAskedAtAnyReadFailsTheLoadAsStopped)
{
    LoaderThreads = GetParam().threads;
    std::error_code failure;
    ASSERT_EQ(Load(failure), LoadOk) << failure.message();
    const int readsAsked = asked;
    ASSERT_GE(readsAsked, 4) << "the load asks between its reads, not once";
    EXPECT_EQ(layout.rowCount, 16000);

    // The first asking (the count pass), one in the middle, the last (the
    // parse pass's end of the file).
    for (const int at : {1, readsAsked / 2, readsAsked}) {
        SCOPED_TRACE("stopped at asking " + std::to_string(at) + " of " + std::to_string(readsAsked));
        asked = 0;
        stopAt = at;
        EXPECT_EQ(Load(failure), LoadOpenFailed);
        EXPECT_EQ(failure, std::errc::operation_canceled);
        EXPECT_EQ(asked, at) << "no read after the stop";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, LoadStopReading,
                         testing::Values(Reading{"LineByLine", LoaderThreading{1}},
                                         Reading{"SlicedChunks", LoaderThreading{3, 1024, 64 * 1024}}),
                         [](const testing::TestParamInfo<Reading>& tested) { return std::string(tested.param.name); });

TEST_F(LoadStop, WithoutAHookNothingStops)
{
    SetLoadStopHook(nullptr);
    EXPECT_FALSE(LoadStopRequested());
    std::error_code failure;
    EXPECT_EQ(Load(failure), LoadOk);
    EXPECT_EQ(asked, 0);
}

}  // namespace
