/*
 * Drives timed sequences, delayed calls and the physics clock frame by frame and compares what
 * ran, in which order and in which frame. Sequence bodies and hooks write into the shared HookLog,
 * where Mark adds the frame number, so one list comparison covers both order and timing. The tests
 * set a time scale, start something on a host or probe and then run frames of a chosen length, so
 * the results follow from those lengths and not from the speed of the machine. Entries left by the
 * setup have to be cleared or filtered out before an exact comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/log/Log.h"
#include "tests/engine/EngineTestKit.h"

namespace enginetest {
namespace {

using engine::SceneObject;
using engine::TimedSequence;
using engine::WaitFrames;
using engine::WaitSeconds;
using engine::WaitSecondsRealtime;
using engine::WaitUntil;
using Log = std::vector<std::string>;

// The count is 0 until the first RunFrame and n during and after the nth, so work started before
// any frame is marked @0.
uint64_t FrameNow() { return engine::World::Current().time().frameCount; }
void Mark(const std::string& what) { HookLog().push_back(what + "@" + std::to_string(FrameNow())); }

// Marks when a sequence's frame is destroyed, i.e. when the sequence really ended.
struct EndMark {
    std::string what;
    // As a local of a sequence body this runs when the body finishes and also when a suspended
    // sequence is destroyed.
    ~EndMark() { Mark(what); }
};

// Sequences only need an owner; nothing here is called by name.
class SeqHost : public engine::Behaviour {};

class SchedulerTest : public EngineTest {
public:
    SeqHost* host = world.CreateObject("Host")->AddComponent<SeqHost>();
    engine::Scheduler& scheduler() { return world.scheduler(); }
};

// Waits ----------------------------------------------------------------------------------------

TimedSequence Scaled(double s) { co_await WaitSeconds(s); Mark("done"); }
TimedSequence Realtime(double s) { co_await WaitSecondsRealtime(s); Mark("done"); }
TimedSequence AfterFrames(int n) { co_await WaitFrames(n); Mark("done"); }
TimedSequence UntilFrame(uint64_t frame) { co_await WaitUntil([frame] { return FrameNow() >= frame; }); Mark("done"); }

// The case holds a factory and not a sequence, because a sequence can be run through just once;
// the test calls it when the world and its time scale are ready.
struct WaitCase {
    const char* name;
    float timeScale;
    float frameSeconds;
    std::function<TimedSequence()> make;
    int resumesAfter; // frames after the one it started in; -1: not within 40 frames
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class WaitKinds : public SchedulerTest, public ::testing::WithParamInterface<WaitCase> {};

// With frames of 0.1 s, double speed adds 0.2 s a frame, so 0.5 s is reached in the third; half
// speed adds 0.05 s and needs ten. At the pause scale 40 frames add up to 0.000004 s. A frame of 1
// s is clamped to 1/3 s of scaled time, so 0.5 s takes two of them, while the realtime wait sees
// the full second and ends after one. A wait of zero seconds still gives up the current frame; a
// wait of zero frames does not.
const WaitCase kWaitCases[] = {
    {"ScaledSeconds", 1, 0.1f, [] { return Scaled(0.5); }, 5},
    {"ScaledSecondsAtDoubleSpeed", 2, 0.1f, [] { return Scaled(0.5); }, 3},
    {"ScaledSecondsAtHalfSpeed", 0.5f, 0.1f, [] { return Scaled(0.5); }, 10},
    {"ScaledSecondsFreezeAtScaleZero", 0, 0.1f, [] { return Scaled(0.5); }, -1},
    {"ScaledSecondsFreezeAtThePauseScale", 0.000001f, 0.1f, [] { return Scaled(0.5); }, -1},
    {"ScaledSecondsFollowTheClampedFrame", 1, 1.0f, [] { return Scaled(0.5); }, 2},
    {"ZeroScaledSecondsWaitForTheNextFrame", 1, 0.1f, [] { return Scaled(0); }, 1},
    {"RealtimeSeconds", 1, 0.1f, [] { return Realtime(0.5); }, 5},
    {"RealtimeSecondsRunAtScaleZero", 0, 0.1f, [] { return Realtime(0.5); }, 5},
    {"RealtimeSecondsRunAtThePauseScale", 0.000001f, 0.1f, [] { return Realtime(0.5); }, 5},
    {"RealtimeSecondsIgnoreTheFrameClamp", 1, 1.0f, [] { return Realtime(0.5); }, 1},
    {"FramesCountFramesAtScaleZero", 0, 0.1f, [] { return AfterFrames(3); }, 3},
    {"ZeroFramesDoNotWait", 1, 0.1f, [] { return AfterFrames(0); }, 0},
    {"UntilChecksEveryFrameAtScaleZero", 0, 0.1f, [] { return UntilFrame(5); }, 4},
};

TEST_P(WaitKinds, ResumeInTheExpectedFrame) {
    const WaitCase& c = GetParam();
    world.time().timeScale = c.timeScale;
    // One frame runs first, so the sequence starts in frame 1. That is why waiting until frame 5
    // takes 4 more frames in the last case.
    world.RunFrame(c.frameSeconds);
    const uint64_t start = FrameNow();
    host->StartSequence(c.make());
    for (int i = 0; i < 40; ++i) world.RunFrame(c.frameSeconds);
    if (c.resumesAfter < 0) {
        // Not resumed must mean still waiting, not dropped: the log is empty, yet the sequence
        // counts as running.
        EXPECT_EQ(HookLog(), Log{});
        EXPECT_EQ(scheduler().RunningCount(), 1u);
    } else {
        EXPECT_EQ(HookLog(), Log{"done@" + std::to_string(start + uint64_t(c.resumesAfter))});
        EXPECT_EQ(scheduler().RunningCount(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitKinds, ::testing::ValuesIn(kWaitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Nesting -------------------------------------------------------------------------------------

TimedSequence Child() {
    // Declared first, so it is destroyed after the last statement and its mark follows "child
    // end".
    EndMark end{"child frame gone"};
    Mark("child start");
    co_await WaitSeconds(0.25);
    Mark("child end");
}
TimedSequence Instant() { Mark("instant"); co_return; }
TimedSequence Parent() {
    Mark("parent start");
    // Instant finishes without waiting, so the parent goes on to the child in the same frame.
    co_await Instant();
    co_await Child();
    Mark("parent after child");
    co_await WaitFrames(1);
    Mark("parent end");
}

TEST_F(SchedulerTest, AwaitedSequenceRunsToItsEndInsideTheAwaitingOne) {
    world.RunFrame(0.1f);
    host->StartSequence(Parent());
    for (int i = 0; i < 6; ++i) world.RunFrame(0.1f);
    // Started in frame 1, the child's 0.25 s is passed after three frames of 0.1 s, in frame 4.
    // The parent goes on in that same frame, losing none to the hand-over, and its own wait of one
    // frame ends in frame 5.
    EXPECT_EQ(HookLog(), (Log{"parent start@1", "instant@1", "child start@1", "child end@4", "child frame gone@4",
                              "parent after child@4", "parent end@5"}));
    EXPECT_EQ(scheduler().RunningCount(), 0u);
}

TEST_F(SchedulerTest, StoppingTheOuterSequenceEndsTheOneItAwaits) {
    const auto id = host->StartSequence(Parent());
    world.RunFrame(0.1f);
    host->StopSequence(id);
    // One frame covers 0.1 s of the child's 0.25 s, so the stop finds it suspended. Its locals are
    // destroyed inside StopSequence, before another frame runs, and "child end" is not reached.
    EXPECT_EQ(HookLog(), (Log{"parent start@0", "instant@0", "child start@0", "child frame gone@1"}));
    EXPECT_FALSE(scheduler().IsRunning(id));
    // Ten frames make a full second, well past the rest of the child's wait, so a sequence that
    // was still alive would have added entries.
    Frames(10, 0.1f);
    EXPECT_EQ(HookLog().size(), 4u);
}

// Ownership ----------------------------------------------------------------------------------

TimedSequence Ticker() {
    // The loop has no exit, so this mark can come only from the sequence being ended from outside.
    EndMark end{"ended"};
    for (;;) {
        Mark("tick");
        co_await WaitFrames(1);
    }
}

struct StopCase {
    const char* name;
    std::function<void(EngineTest&, SeqHost&)> act;
    bool ends;
    int ticksAfter; // ticks in the three frames after the act
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class SequenceOwnership : public EngineTest, public ::testing::WithParamInterface<StopCase> {};

// The acts happen between frames, while the ticker is suspended. Switching an object off ends it
// at once, with no further tick, whereas disabling just the behaviour leaves all three ticks.
const StopCase kStopCases[] = {
    {"DisablingTheBehaviourKeepsItRunning", [](EngineTest&, SeqHost& h) { h.SetEnabled(false); }, false, 3},
    {"DeactivatingItsObjectEndsIt", [](EngineTest&, SeqHost& h) { h.Owner()->SetActive(false); }, true, 0},
    {"DeactivatingAnAncestorEndsIt", [](EngineTest&, SeqHost& h) { h.Owner()->Parent()->SetActive(false); }, true, 0},
    {"ReparentingUnderAnInactiveObjectEndsIt",
     [](EngineTest& t, SeqHost& h) {
         SceneObject* off = t.world.CreateObject("Off");
         // Switched off before the host moves under it, so the move itself is what makes the host
         // inactive.
         off->SetActive(false);
         h.Owner()->SetParent(off);
     },
     true, 0},
    // Destruction waits for the end of the frame, so the sequence still gets that frame's turn.
    {"DestroyingItsObjectEndsIt", [](EngineTest& t, SeqHost& h) { t.world.Destroy(h.Owner()); }, true, 1},
    {"DestroyingTheBehaviourEndsIt", [](EngineTest& t, SeqHost& h) { t.world.Destroy(&h); }, true, 1},
    {"StopAllSequencesEndsIt", [](EngineTest&, SeqHost& h) { h.StopAllSequences(); }, true, 0},
};

// Matching by prefix counts "tick@2", "tick@3" and so on without tying the cases to frame numbers.
size_t CountStartingWith(const char* prefix) {
    return size_t(std::count_if(HookLog().begin(), HookLog().end(), [prefix](auto& l) { return l.starts_with(prefix); }));
}

TEST_P(SequenceOwnership, SequenceEndsOnlyWithItsObject) {
    const StopCase& c = GetParam();
    // The extra level gives the ancestor case a parent to switch off.
    SceneObject* rig = world.CreateObject("Rig");
    SceneObject* hostObject = world.CreateObject("Host", rig);
    auto* host = hostObject->AddComponent<SeqHost>();
    host->StartSequence(Ticker());
    world.RunFrame(0.1f);
    // Drops the ticks of the start and the first frame, so the counts below cover just what
    // follows the act.
    HookLog().clear();

    c.act(*this, *host);
    Frames(3, 0.1f);
    EXPECT_EQ(CountStartingWith("tick"), size_t(c.ticksAfter));
    EXPECT_EQ(CountStartingWith("ended"), c.ends ? 1u : 0u);
    EXPECT_EQ(world.scheduler().RunningCount(), c.ends ? 0u : 1u);
    // A destroyed host must not be touched through the old pointer, so the lookup by name comes
    // first and skips those cases.
    if (c.ends && world.FindByName("Host", true)) {
        // Coming back does not revive it.
        rig->SetActive(true);
        hostObject->SetActive(true);
        Frames(2, 0.1f);
        EXPECT_EQ(CountStartingWith("tick"), size_t(c.ticksAfter));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SequenceOwnership, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TimedSequence SwitchOff(SceneObject* self, SceneObject* other) {
    EndMark end{"switch-off ended"};
    co_await WaitFrames(1);
    Mark("before");
    if (other) other->SetActive(false);
    // A running sequence cannot be destroyed under its own feet, so the body carries on to "after"
    // and is ended at the next co_await.
    self->SetActive(false);
    Mark("after");
    co_await WaitFrames(1);
    Mark("never");
}

TEST_F(SchedulerTest, SequenceDeactivatingItsOwnObjectEndsAtItsNextWait) {
    auto* later = world.CreateObject("Later")->AddComponent<SeqHost>();
    // Started first, so it also takes its turn first in the frame. It can then switch off the
    // other object while that one's ticker is due but has not yet run, which gives "ended@1" with
    // no "tick@1" before it.
    host->StartSequence(SwitchOff(host->Owner(), later->Owner()));
    later->StartSequence(Ticker());
    HookLog().clear();
    Frames(3, 0.1f);
    // The later sequence lost its object before its turn in the same pass.
    EXPECT_EQ(HookLog(), (Log{"before@1", "ended@1", "after@1", "switch-off ended@1"}));
    EXPECT_EQ(scheduler().RunningCount(), 0u);
}

TEST_F(SchedulerTest, SequenceDeactivatingItsObjectBeforeItsFirstWaitNeverSuspends) {
    // The object is passed as a parameter because parameters are kept in the sequence's own frame.
    // A capture would live in the temporary lambda, which is gone once this statement ends.
    const auto id = host->StartSequence([](SceneObject* self) -> TimedSequence {
        self->SetActive(false);
        Mark("ran");
        co_await WaitFrames(1);
        Mark("never");
    }(host->Owner()));
    // StartSequence runs the body up to its first wait, and that wait finds the object inactive,
    // so the sequence is already over when the id comes back.
    EXPECT_FALSE(scheduler().IsRunning(id));
    host->Owner()->SetActive(true);
    Frames(3, 0.1f);
    EXPECT_EQ(HookLog(), Log{"ran@0"});
}

TEST_F(SchedulerTest, StartingOnAnInactiveObjectRunsNothing) {
    host->Owner()->SetActive(false);
    // Taken before the call, so that an older message with the same text cannot satisfy the check.
    const uint64_t mark = engine::Log::NextSequence();
    EXPECT_EQ(host->StartSequence(Ticker()), 0u);
    EXPECT_TRUE(engine::Log::ContainsSince("inactive object Host", mark));
    host->Owner()->SetActive(true);
    Frames(2, 0.1f);
    // Not even "ended" appears: the body was not entered, so its EndMark was never built.
    EXPECT_EQ(HookLog(), Log{});
}

// Started from OnActivated: one instance at a time, however the object flickers.
class PulseHost : public engine::Behaviour {
public:
    static inline int running = 0;
    static inline int mostAtOnce = 0;
    struct Instance {
        // The maximum is taken after counting up, so a new instance that overlaps an old one by a
        // moment is recorded as 2.
        Instance() { mostAtOnce = std::max(mostAtOnce, ++running); }
        ~Instance() { --running; }
    };
    void OnActivated() override { StartSequence(Pulse()); }
    TimedSequence Pulse() {
        Instance alive;
        for (;;) co_await WaitSeconds(0.05);
    }
};

TEST_F(SchedulerTest, SequenceStartedOnActivationNeverRunsTwiceAtOnce) {
    // The counters are static and outlive a test, so they are reset before the component can start
    // its first sequence.
    PulseHost::running = PulseHost::mostAtOnce = 0;
    SceneObject* rig = world.CreateObject("Rig");
    SceneObject* pulse = world.CreateObject("Pulse", rig);
    pulse->AddComponent<PulseHost>();
    HookProbe* flicker = SpawnProbe("Flicker");
    // This flicker happens inside the frame, from another object's hook; the loop below adds
    // flickers between frames, through the parent as well as the object itself.
    On("Flicker.OnFrame", [pulse](HookProbe&) {
        pulse->SetActive(false);
        pulse->SetActive(true);
    });
    for (int i = 0; i < 5; ++i) {
        world.RunFrame(0.1f);
        rig->SetActive(false);
        rig->SetActive(true);
        pulse->SetActive(false);
        pulse->SetActive(true);
    }
    // With the flicker off, three quiet frames would show leftovers. Exactly one instance must
    // remain, which also proves that the last activation started a new one.
    flicker->Owner()->SetActive(false);
    Frames(3, 0.1f);
    EXPECT_EQ(PulseHost::mostAtOnce, 1);
    EXPECT_EQ(PulseHost::running, 1);
    EXPECT_EQ(scheduler().RunningCount(), 1u);
}

TEST_F(SchedulerTest, SequenceThatThrowsIsLoggedAndEndsAlone) {
    host->StartSequence([]() -> TimedSequence {
        co_await WaitFrames(1);
        throw std::runtime_error("lost the ramp");
    }());
    host->StartSequence(Ticker());
    const uint64_t mark = engine::Log::NextSequence();
    HookLog().clear();
    Frames(2, 0.1f);
    EXPECT_TRUE(engine::Log::ContainsSince("lost the ramp", mark));
    // The sequence that throws was started first, so the "tick@1" shows that the rest of the same
    // frame's turns still ran.
    EXPECT_EQ(HookLog(), (Log{"tick@1", "tick@2"}));
    EXPECT_EQ(scheduler().RunningCount(), 1u);
}

// CallLater -------------------------------------------------------------------------------------

class CallLaterTest : public EngineTest {
public:
    HookProbe* bell = SpawnProbe("Bell");
    CallLaterTest() { TakeLog(); }
    // Keeps the order of the log. The filter is a plain function pointer, so it can be a lambda
    // without captures only.
    static Log Matching(bool (*keep)(const std::string&)) {
        Log kept;
        for (auto& l : HookLog())
            if (keep(l)) kept.push_back(l);
        return kept;
    }
    Log Pings() { return Matching([](const std::string& l) { return l.ends_with(".Ping"); }); }
    Log Rings() { return Matching([](const std::string& l) { return l.starts_with("rang@"); }); }
};

TEST_F(CallLaterTest, WaitsScaledTimeAndStandsStillWhilePaused) {
    On("Bell.Ping", [](HookProbe&) { Mark("rang"); });
    bell->CallLater("Ping", 0.3);
    world.time().timeScale = 0;
    Frames(20, 0.1f);
    EXPECT_TRUE(bell->IsCallLaterPending("Ping"));
    world.time().timeScale = 0.000001f;
    Frames(20, 0.1f);
    world.time().timeScale = 1;
    Frames(5, 0.1f);
    // The 20 frames at scale 0 add nothing and the 20 at the pause scale add 0.000002 s. The 0.3 s
    // then take three frames at full speed, which makes frame 43.
    EXPECT_EQ(Rings(), Log{"rang@43"});
    EXPECT_FALSE(bell->IsCallLaterPending("Ping"));
}

TEST_F(CallLaterTest, SurvivesDeactivationAndDisabling) {
    HookProbe* off = SpawnProbe("Off");
    HookProbe* disabled = SpawnProbe("Disabled");
    off->CallLater("Ping", 0.1);
    disabled->CallLater("Ping", 0.1);
    off->Owner()->SetActive(false);
    disabled->SetEnabled(false);
    TakeLog();
    Frames(3, 0.1f);
    // Unlike a sequence, a delayed call outlives the switching off of its object. Both are due at
    // the same time, so they run in the order they were scheduled.
    EXPECT_EQ(Pings(), (Log{"Off.Ping", "Disabled.Ping"}));
}

TEST_F(CallLaterTest, EndsWithTheBehavioursDestruction) {
    HookProbe* wreck = SpawnProbe("Wreck");
    HookProbe* removed = SpawnProbe("Removed");
    wreck->CallLater("Ping", 0.2);
    removed->CallLater("Ping", 0.2);
    world.Destroy(wreck->Owner());
    world.Destroy(removed);
    // Destruction waits for the end of the frame, so the pointer is still good here and the call
    // still pending. At 0.2 s it would be due in the second frame, after the behaviour is gone.
    EXPECT_TRUE(wreck->IsCallLaterPending("Ping"));
    Frames(6, 0.1f);
    EXPECT_EQ(Pings(), Log{});
}

TEST_F(CallLaterTest, CancelledAndUnknownCallsNeverRun) {
    bell->CallLater("Ping", 0.1);
    bell->CancelCallLater("Ping");
    EXPECT_FALSE(bell->IsCallLaterPending("Ping"));
    const uint64_t mark = engine::Log::NextSequence();
    bell->CallLater("NoSuchMethod", 0);
    // An unknown name is reported when it is scheduled, not when it would be due, and nothing is
    // queued for it.
    EXPECT_TRUE(engine::Log::ContainsSince("NoSuchMethod", mark));
    EXPECT_FALSE(bell->IsCallLaterPending("NoSuchMethod"));
    Frames(3, 0.1f);
    EXPECT_EQ(Pings(), Log{});
}

TEST_F(CallLaterTest, DueCallsRunByDueTimeThenByScheduling) {
    HookProbe* horn = SpawnProbe("Horn");
    HookProbe* siren = SpawnProbe("Siren");
    siren->CallLater("Ping", 0.3);
    horn->CallLater("Ping", 0.2);
    bell->CallLater("Ping", 0.2);
    // The long frame is clamped to 1/3 s, which still covers the 0.3 s, so all three calls fall
    // due together. The siren was scheduled first but is due last; the horn and the bell tie at
    // 0.2 s, and the horn was scheduled earlier.
    world.RunFrame(0.5f);
    EXPECT_EQ(Pings(), (Log{"Horn.Ping", "Bell.Ping", "Siren.Ping"}));
}

TEST_F(CallLaterTest, CallScheduledByADueCallWaitsForALaterFrame) {
    On("Bell.Ping", [](HookProbe& p) {
        Mark("rang");
        // Scheduling with no delay from inside the call must not run again in the same frame, or
        // that frame would never end.
        p.CallLater("Ping", 0);
    });
    bell->CallLater("Ping", 0);
    Frames(3, 0.1f);
    EXPECT_EQ(Rings(), (Log{"rang@1", "rang@2", "rang@3"}));
}

// Clocks ----------------------------------------------------------------------------------------

struct StepCase {
    const char* name;
    float frameSeconds;
    float timeScale;
    int frames;
    int maxSteps;
    int expectedSteps;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class PhysicsSteps : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

// A step is 0.02 s, so 60 frames of 1/60 s owe 50. A frame of 0.3 s owes 15 but is capped at 8. A
// frame of 1 s is first clamped to 1/3 s, which holds 16 whole steps; its limit of 100 keeps the
// cap out of the way. At the pause scale 600 frames add up to 0.00001 s, far short of one step.
const StepCase kStepCases[] = {
    {"FiftyStepsPerScaledSecond", 1 / 60.0f, 1, 60, 8, 50},
    {"HalfSpeedHalvesTheSteps", 1 / 60.0f, 0.5f, 60, 8, 25},
    {"ScaleZeroStopsPhysics", 1 / 60.0f, 0, 60, 8, 0},
    {"PauseScaleStopsPhysicsForAllPracticalPurposes", 1 / 60.0f, 0.000001f, 600, 8, 0},
    {"LongFrameIsCappedInSteps", 0.3f, 1, 1, 8, 8},
    {"LongFrameIsClampedBeforeStepping", 1.0f, 1, 1, 100, 16},
};

TEST_P(PhysicsSteps, StepCountFollowsScaledTime) {
    const StepCase& c = GetParam();
    // The steps are counted from the probe's log entries, so no hook may be muted here.
    MutedHooks().clear();
    SpawnProbe("Body");
    world.time().timeScale = c.timeScale;
    world.time().maxPhysicsStepsPerFrame = c.maxSteps;
    TakeLog();
    Frames(c.frames, c.frameSeconds);
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "Body.OnPhysicsStep"), c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsSteps, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, ClocksSeparateScaledClampedAndRealTime) {
    SpawnProbe("Clock");
    std::vector<std::pair<float, bool>> seen;
    // The same two values are recorded from both hooks, so the order of the entries also shows
    // that the physics steps come before OnFrame.
    On("Clock.OnPhysicsStep", [&](HookProbe&) { seen.emplace_back(world.time().deltaTime, world.time().inPhysicsStep); });
    On("Clock.OnFrame", [&](HookProbe&) { seen.emplace_back(world.time().deltaTime, world.time().inPhysicsStep); });
    world.time().timeScale = 0.5f;
    world.RunFrame(1.0f);
    const engine::Time& time = world.time();
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime, 1.0f);
    // The frame of 1 s is clamped to 1/3 s first and then halved by the time scale; the unscaled
    // clock keeps the whole second.
    EXPECT_FLOAT_EQ(time.deltaTime, 0.5f / 3.0f);
    EXPECT_NEAR(time.time, 0.5 / 3.0, 1e-6);
    EXPECT_NEAR(time.unscaledTime, 1.0, 1e-9);
    // 1/6 s of scaled time owes eight steps of 0.02 s, each seeing the fixed step as its delta.
    ASSERT_EQ(seen.size(), 9u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(seen[i].first, 0.02f);
        EXPECT_TRUE(seen[i].second);
    }
    EXPECT_FLOAT_EQ(seen[8].first, 0.5f / 3.0f);
    EXPECT_FALSE(seen[8].second);
}

} // namespace
} // namespace enginetest
