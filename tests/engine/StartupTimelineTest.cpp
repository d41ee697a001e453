/*
 * Checks the summary line built from startup marks. Most tests pass in their own time points, so
 * the text can be compared exactly without waiting.
 */
#include <gtest/gtest.h>

#include "engine/app/StartupTimeline.h"

namespace {

using engine::StartupTimeline;
using std::chrono::milliseconds;

TEST(StartupTimeline, EachStageRunsFromTheMarkBeforeAndTheTotalCountsTheTimeBeforeMain) {
    const StartupTimeline::Clock::time_point main = StartupTimeline::Clock::now();
    StartupTimeline startup(main, milliseconds(12));
    startup.Mark("store", main + milliseconds(30));
    startup.Mark("window", main + milliseconds(130));
    startup.Alongside("scene files", milliseconds(70));
    startup.Mark("first frame", main + milliseconds(388));
    // Each stage is the gap to the mark before: 130 - 30 gives 100 ms for the window and 388 - 130
    // gives 258 ms. The total is 388 + 12; the alongside time overlaps the stages and is not
    // added.
    EXPECT_EQ(startup.Summary(), "First frame on screen 400 ms after start: before main 12 ms, store 30 ms, window 100 ms, "
                                 "first frame 258 ms; alongside: scene files 70 ms");
}

TEST(StartupTimeline, WithoutTheProcessStartTimeItCountsFromMain) {
    const StartupTimeline::Clock::time_point main = StartupTimeline::Clock::now();
    StartupTimeline startup(main, StartupTimeline::Clock::duration::zero());
    startup.Mark("scene", main + milliseconds(5));
    EXPECT_EQ(startup.Summary(), "First frame on screen 5 ms after start: scene 5 ms");
}

TEST(StartupTimeline, TheProcessOfATestStartedRecentlyAndBeforeNow) {
    StartupTimeline startup;
    startup.Mark("now");
    // The real start time differs from run to run, so just the presence of the "before main" part
    // is checked.
    const std::string summary = startup.Summary();
    EXPECT_NE(summary.find(": before main "), std::string::npos) << summary;
}

} // namespace
