/*
 * Pins down the order in which the engine calls behaviour hooks and takes the turns of a frame.
 * Each OrderCase gets a fresh world; its lambda loads or spawns probes, the probes append each
 * hook to the shared HookLog, and the whole log is compared with the expected list. Actions hung
 * on hooks change the world while the engine is in the middle of a pass, which is where order is
 * easiest to break. The FrameOrder tests add physics, timers, sequences, scene switches and the
 * preference store. A "|" in a list comes from Frame() and marks a frame's start; calling
 * world.RunFrame directly leaves no mark.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/EngineTestKit.h"

namespace enginetest {

using engine::Ref;
using engine::SceneObject;

REFLECT_TYPE(HookProbe) {
    FIELD(label);
    // Lets CallLater reach Ping by its name, as the frame order test does.
    METHOD(Ping);
}

namespace {

using Log = std::vector<std::string>;

// One row of the table. The lambda gets the fixture because it is no member of it, and `expected`
// is the complete log, so an extra hook fails a case just as a missing one does.
struct OrderCase {
    const char* name;
    std::function<void(EngineTest&)> run;
    Log expected;
};
// Prints the name alone, since gtest can't print the std::function and would fall back to raw
// bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class LifecycleOrder : public EngineTest, public ::testing::WithParamInterface<OrderCase> {};

// Three live probes A, B, C created in that order, each having had its first frame.
void ThreeRunning(EngineTest& t) {
    t.SpawnProbe("A");
    t.SpawnProbe("B");
    t.SpawnProbe("C");
    // Uses RunFrame and then clears the log, so cases start without creation or first-frame lines.
    // Hang actions on the probes after this call, or they fire during this frame as well.
    t.world.RunFrame(1.0f / 60.0f);
    HookLog().clear();
}

const OrderCase kOrderCases[] = {
    {"LoadCreatesDepthFirstInSceneOrder",
     [](EngineTest& t) {
         // ASSERT_TRUE returns from the lambda alone; HooksRunInOrder still compares the log
         // afterwards. The two probes on Car need labels because both would otherwise log under
         // the object's name. Each component is created and activated before the next one is
         // touched, whereas in a frame one hook goes round all the probes before the next hook
         // starts.
         ASSERT_TRUE(t.Load("Start", R"({"objects": [
             {"name": "Car", "components": [{"type": "HookProbe", "label": "Body"},
                                            {"type": "HookProbe", "label": "Engine"}],
              "children": [{"name": "Wheel", "components": [{"type": "HookProbe"}]}]},
             {"name": "Road", "components": [{"type": "HookProbe"}]}]})"));
         t.Frame();
     },
     {"Body.OnCreated", "Body.OnActivated", "Engine.OnCreated", "Engine.OnActivated", "Wheel.OnCreated",
      "Wheel.OnActivated", "Road.OnCreated", "Road.OnActivated", "|", "Body.OnFirstFrame", "Engine.OnFirstFrame",
      "Wheel.OnFirstFrame", "Road.OnFirstFrame", "Body.OnFrame", "Engine.OnFrame", "Wheel.OnFrame", "Road.OnFrame",
      "Body.OnLateFrame", "Engine.OnLateFrame", "Wheel.OnLateFrame", "Road.OnLateFrame"}},

    {"InactiveObjectIsCreatedWhenFirstActivated",
     [](EngineTest& t) {
         ASSERT_TRUE(t.Load("Start", R"({"objects": [
             {"name": "Gate", "active": false, "components": [{"type": "HookProbe"}]}]})"));
         // Nothing but the mark is logged here: an inactive object's components haven't even had
         // OnCreated.
         t.Frame();
         t.Find("Gate")->SetActive(true);
         t.Frame();
         // Switching off and on again gives OnDeactivated and OnActivated without a second
         // OnCreated.
         t.Find("Gate")->SetActive(false);
         t.Find("Gate")->SetActive(true);
     },
     {"|", "Gate.OnCreated", "Gate.OnActivated", "|", "Gate.OnFirstFrame", "Gate.OnFrame", "Gate.OnLateFrame",
      "Gate.OnDeactivated", "Gate.OnActivated"}},

    {"InactiveParentHoldsBackItsChildren",
     [](EngineTest& t) {
         // Box is active in its own right; the inactive parent is what holds its hooks back until
         // Shelf is switched on.
         ASSERT_TRUE(t.Load("Start", R"({"objects": [
             {"name": "Shelf", "active": false, "children": [
                 {"name": "Box", "components": [{"type": "HookProbe"}]}]}]})"));
         t.Find("Shelf")->SetActive(true);
     },
     {"Box.OnCreated", "Box.OnActivated"}},

    {"DisabledBehaviourIsCreatedButNotActivated",
     [](EngineTest& t) {
         // A disabled component on an active object still gets OnCreated during the load.
         // OnActivated waits for SetEnabled(true), and OnFirstFrame for the frame after that.
         ASSERT_TRUE(t.Load("Start", R"({"objects": [
             {"name": "Lamp", "components": [{"type": "HookProbe", "enabled": false}]}]})"));
         t.Frame();
         auto* lamp = t.Find("Lamp")->GetComponent<HookProbe>();
         lamp->SetEnabled(true);
         t.Frame();
         lamp->SetEnabled(false);
         t.Frame();
     },
     {"Lamp.OnCreated", "|", "Lamp.OnActivated", "|", "Lamp.OnFirstFrame", "Lamp.OnFrame", "Lamp.OnLateFrame",
      "Lamp.OnDeactivated", "|"}},

    {"DisabledBehaviourOnInactiveObjectIsOnlyCreated",
     [](EngineTest& t) {
         ASSERT_TRUE(t.Load("Start", R"({"objects": [
             {"name": "Lamp", "active": false, "components": [{"type": "HookProbe", "enabled": false}]}]})"));
         // Activating the object isn't enough for OnActivated: the component's own enabled flag
         // has to be set too.
         t.Find("Lamp")->SetActive(true);
         t.Frame();
     },
     {"Lamp.OnCreated", "|"}},

    {"DeactivatingItsObjectInOnCreatedSkipsActivationAndFirstFrame",
     [](EngineTest& t) {
         // Runs inside Trap's OnCreated, so the load must look at the active state again before
         // each further hook: Trap misses OnActivated, and Later isn't created at all.
         t.On("Trap.OnCreated", [](HookProbe& p) { p.Owner()->SetActive(false); });
         ASSERT_TRUE(t.Load("Start", R"({"objects": [
             {"name": "Trap", "components": [{"type": "HookProbe"}, {"type": "HookProbe", "label": "Later"}]}]})"));
         t.Frame();
         t.Frame();
         HookActions().clear();
         // Picks up where the load stopped. Trap has been created and just gets OnActivated, while
         // Later gets both hooks.
         t.Find("Trap")->SetActive(true);
         t.Frame();
     },
     {"Trap.OnCreated", "|", "|", "Trap.OnActivated", "Later.OnCreated", "Later.OnActivated", "|",
      "Trap.OnFirstFrame", "Later.OnFirstFrame", "Trap.OnFrame", "Later.OnFrame", "Trap.OnLateFrame",
      "Later.OnLateFrame"}},

    {"DeactivatingItsObjectInOnActivatedSkipsFirstFrame",
     [](EngineTest& t) {
         // The probe has already logged OnActivated when this runs, so the matching OnDeactivated
         // follows at once and no frame hook does.
         t.On("Flicker.OnActivated", [](HookProbe& p) { p.Owner()->SetActive(false); });
         t.SpawnProbe("Flicker");
         t.Frame();
     },
     {"Flicker.OnCreated", "Flicker.OnActivated", "Flicker.OnDeactivated", "|"}},

    {"DeactivatedBeforeItsFirstFrameWaitsForTheNextLiveFrame",
     [](EngineTest& t) {
         // OnFirstFrame is still owed after a spell of inactivity. The first frame skips the
         // probe, and the second, with the object active again, delivers it.
         t.SpawnProbe("Blink")->Owner()->SetActive(false);
         t.Frame();
         t.Find("Blink")->SetActive(true);
         t.Frame();
     },
     {"Blink.OnCreated", "Blink.OnActivated", "Blink.OnDeactivated", "|", "Blink.OnActivated", "|",
      "Blink.OnFirstFrame", "Blink.OnFrame", "Blink.OnLateFrame"}},

    {"AddingToAnInactiveObjectWaitsForActivation",
     [](EngineTest& t) {
         SceneObject* o = t.world.CreateObject("Crate");
         o->SetActive(false);
         o->AddComponent<HookProbe>();
         // Marks the point where AddComponent has returned, to show that it ran no hook on the
         // inactive object.
         HookLog().push_back("added");
         o->SetActive(true);
     },
     {"added", "Crate.OnCreated", "Crate.OnActivated"}},

    {"EnablingALaterSiblingFromOnCreatedKeepsItsOrder",
     [](EngineTest& t) {
         // Second becomes enabled while First is still inside OnCreated. It must wait its turn, so
         // First's OnActivated still comes before Second's OnCreated.
         t.On("First.OnCreated", [](HookProbe& p) {
             for (HookProbe* other : p.Owner()->GetComponents<HookProbe>())
                 if (other != &p) other->SetEnabled(true);
         });
         ASSERT_TRUE(t.Load("Start", R"({"objects": [
             {"name": "Pair", "components": [{"type": "HookProbe", "label": "First"},
                                             {"type": "HookProbe", "label": "Second", "enabled": false}]}]})"));
     },
     {"First.OnCreated", "First.OnActivated", "Second.OnCreated", "Second.OnActivated"}},

    {"DestroyDuringOnFrameSkipsTheVictimsRemainingHooks",
     [](EngineTest& t) {
         ThreeRunning(t);
         // A Ref and not a pointer, because the action fires again in the second frame when B is
         // gone; the Ref then reads as null where a pointer would dangle. In the first frame B
         // loses its turns as soon as Destroy is called, though its teardown hooks wait for the
         // end of the frame.
         Ref<SceneObject> b = t.Find("B");
         t.On("A.OnFrame", [&t, b](HookProbe&) { t.world.Destroy(b.Get()); });
         t.Frame();
         t.Frame();
     },
     {"|", "A.OnFrame", "C.OnFrame", "A.OnLateFrame", "C.OnLateFrame", "B.OnDeactivated", "B.OnDestroyed", "|",
      "A.OnFrame", "C.OnFrame", "A.OnLateFrame", "C.OnLateFrame"}},

    {"DestroyingItselfInOnFrameEndsAtTheEndOfTheFrame",
     [](EngineTest& t) {
         ThreeRunning(t);
         // The OnFrame in progress runs to its end, but B gets no OnLateFrame.
         t.On("B.OnFrame", [&t](HookProbe& p) { t.world.Destroy(p.Owner()); });
         t.Frame();
     },
     {"|", "A.OnFrame", "B.OnFrame", "C.OnFrame", "A.OnLateFrame", "C.OnLateFrame", "B.OnDeactivated",
      "B.OnDestroyed"}},

    {"DeactivatingALaterObjectFromOnFrameStopsItsHooksAtOnce",
     [](EngineTest& t) {
         ThreeRunning(t);
         // Unlike Destroy, SetActive(false) runs OnDeactivated inside the call, so the line lands
         // between A's and C's OnFrame.
         t.On("A.OnFrame", [&t](HookProbe&) { t.Find("B")->SetActive(false); });
         t.Frame();
     },
     {"|", "A.OnFrame", "B.OnDeactivated", "C.OnFrame", "A.OnLateFrame", "C.OnLateFrame"}},

    {"DisablingALaterBehaviourFromOnFrameStopsItsHooksAtOnce",
     [](EngineTest& t) {
         ThreeRunning(t);
         t.On("A.OnFrame", [&t](HookProbe&) { t.Find("B")->GetComponent<HookProbe>()->SetEnabled(false); });
         t.Frame();
     },
     {"|", "A.OnFrame", "B.OnDeactivated", "C.OnFrame", "A.OnLateFrame", "C.OnLateFrame"}},

    {"DeactivatingAnEarlierObjectInOnLateFrameIsNotUndone",
     [](EngineTest& t) {
         ThreeRunning(t);
         // A has had its OnLateFrame by now. The second frame shows that it stays off and that
         // switching it off again logs nothing.
         t.On("C.OnLateFrame", [&t](HookProbe&) { t.Find("A")->SetActive(false); });
         t.Frame();
         t.Frame();
     },
     {"|", "A.OnFrame", "B.OnFrame", "C.OnFrame", "A.OnLateFrame", "B.OnLateFrame", "C.OnLateFrame",
      "A.OnDeactivated", "|", "B.OnFrame", "C.OnFrame", "B.OnLateFrame", "C.OnLateFrame"}},

    {"ObjectActivatedDuringOnFrameStartsNextFrame",
     [](EngineTest& t) {
         t.SpawnProbe("A");
         SceneObject* late = t.world.CreateObject("Late");
         late->SetActive(false);
         late->AddComponent<HookProbe>();
         // Late is created and activated inside the call but joins no turn of the frame in
         // progress, not even the OnLateFrame that follows. Its OnFirstFrame opens the next frame,
         // ahead of A's OnFrame.
         t.On("A.OnFrame", [late](HookProbe&) { late->SetActive(true); });
         t.Frame();
         HookActions().clear();
         t.Frame();
     },
     {"A.OnCreated", "A.OnActivated", "|", "A.OnFirstFrame", "A.OnFrame", "Late.OnCreated", "Late.OnActivated",
      "A.OnLateFrame", "|", "Late.OnFirstFrame", "A.OnFrame", "Late.OnFrame", "A.OnLateFrame", "Late.OnLateFrame"}},

    {"InstantiateDuringOnFrameCreatesInsideTheCallAndStartsNextFrame",
     [](EngineTest& t) {
         t.world.Resources().AddPrefab("Spark", Json{{"name", "Spark"}, {"components", {Probe()}}});
         t.SpawnProbe("A");
         t.On("A.OnFrame", [&t](HookProbe&) {
             // Without this the second frame would spawn another Spark. Hit runs a copy of the
             // action, so removing the entry doesn't destroy the lambda that is running.
             HookActions().erase("A.OnFrame");
             ASSERT_NE(t.world.Resources().Instantiate("Spark"), nullptr);
             // Comes after Spark's two creation hooks in the log, which shows that Instantiate
             // runs them before it returns.
             HookLog().push_back("instantiated");
         });
         t.Frame();
         t.Frame();
     },
     {"A.OnCreated", "A.OnActivated", "|", "A.OnFirstFrame", "A.OnFrame", "Spark.OnCreated", "Spark.OnActivated",
      "instantiated", "A.OnLateFrame", "|", "Spark.OnFirstFrame", "A.OnFrame", "Spark.OnFrame", "A.OnLateFrame",
      "Spark.OnLateFrame"}},

    {"ReparentingUnderAnInactiveParentDeactivatesAndBack",
     [](EngineTest& t) {
         SceneObject* shelf = t.world.CreateObject("Shelf");
         shelf->SetActive(false);
         SceneObject* box = t.SpawnProbe("Box")->Owner();
         // Moving under an inactive parent counts as deactivation and takes effect inside the
         // call, before "moved in" is logged. SetParent(nullptr) makes Box a root again and
         // reactivates it.
         box->SetParent(shelf);
         HookLog().push_back("moved in");
         box->SetParent(nullptr);
         t.Frame();
     },
     {"Box.OnCreated", "Box.OnActivated", "Box.OnDeactivated", "moved in", "Box.OnActivated", "|",
      "Box.OnFirstFrame", "Box.OnFrame", "Box.OnLateFrame"}},

    {"ReparentingOutOfAnInactiveParentCreates",
     [](EngineTest& t) {
         SceneObject* shelf = t.world.CreateObject("Shelf");
         shelf->SetActive(false);
         t.SpawnProbe("Box", shelf);
         HookLog().push_back("spawned");
         // The path lookup has to find objects under an inactive parent. Box was held back when
         // spawned, so this move gives it OnCreated and not just OnActivated.
         t.Find("Shelf/Box")->SetParent(nullptr);
     },
     {"spawned", "Box.OnCreated", "Box.OnActivated"}},

    {"ChildDetachingItselfDuringLoadLeavesSiblingsActive",
     [](EngineTest& t) {
         // Takes Loose out of Rack's children while the load is walking them. If the walk lost its
         // place, Fixed would be passed over.
         t.On("Loose.OnCreated", [](HookProbe& p) { p.Owner()->SetParent(nullptr); });
         ASSERT_TRUE(t.Load("Start", R"({"objects": [
             {"name": "Rack", "children": [{"name": "Loose", "components": [{"type": "HookProbe"}]},
                                           {"name": "Fixed", "components": [{"type": "HookProbe"}]}]}]})"));
         EXPECT_TRUE(t.Find("Rack/Fixed")->activeInHierarchy());
     },
     {"Loose.OnCreated", "Loose.OnActivated", "Fixed.OnCreated", "Fixed.OnActivated"}},

    {"RootPersistingItselfDuringLoadLeavesLaterRootsActive",
     [](EngineTest& t) {
         // The same hazard at the top level: Music leaves the scene's roots while they are being
         // walked, and Level and Hud must still get their turn.
         t.On("Music.OnCreated", [&t](HookProbe& p) { t.world.MarkPersistent(p.Owner()); });
         ASSERT_TRUE(t.Load("Start", R"({"objects": [
             {"name": "Music", "components": [{"type": "HookProbe"}]},
             {"name": "Level", "components": [{"type": "HookProbe"}]},
             {"name": "Hud", "components": [{"type": "HookProbe"}]}]})"));
         EXPECT_TRUE(t.Find("Level")->activeInHierarchy());
     },
     {"Music.OnCreated", "Music.OnActivated", "Level.OnCreated", "Level.OnActivated", "Hud.OnCreated",
      "Hud.OnActivated"}},

    {"DeactivatingALaterObjectInOnFirstFrameSkipsItsFirstFrame",
     [](EngineTest& t) {
         t.SpawnProbe("A");
         t.SpawnProbe("B");
         t.SpawnProbe("C");
         // B is waiting for its OnFirstFrame in the same turn when A switches it off, so the turn
         // has to check each probe just before calling it.
         t.On("A.OnFirstFrame", [&t](HookProbe&) { t.Find("B")->SetActive(false); });
         HookLog().clear();
         t.Frame();
     },
     {"|", "A.OnFirstFrame", "B.OnDeactivated", "C.OnFirstFrame", "A.OnFrame", "C.OnFrame", "A.OnLateFrame",
      "C.OnLateFrame"}},

    {"DeactivatingALaterRootDuringLoadLeavesItUncreated",
     [](EngineTest& t) {
         // Find succeeds because the load builds the whole scene before it runs the first hook.
         // Lamp is off by the time its turn comes and gets no hooks at all.
         t.On("Switch.OnCreated", [&t](HookProbe&) { t.Find("Lamp")->SetActive(false); });
         ASSERT_TRUE(t.Load("Start", R"({"objects": [{"name": "Switch", "components": [{"type": "HookProbe"}]},
                                                     {"name": "Lamp", "components": [{"type": "HookProbe"}]}]})"));
         t.Frame();
     },
     {"Switch.OnCreated", "Switch.OnActivated", "|", "Switch.OnFirstFrame", "Switch.OnFrame", "Switch.OnLateFrame"}},

    {"DestroyIsDeferredAndTearsDownParentBeforeChildren",
     [](EngineTest& t) {
         SceneObject* truck = t.SpawnProbe("Truck")->Owner();
         t.SpawnProbe("Trailer", truck);
         // Destroy only queues the tree, so "destroy called" is logged before any teardown hook.
         // Neither object takes part in the frame; at its end the whole tree is deactivated,
         // parent first, and then destroyed in the same order.
         t.world.Destroy(truck);
         HookLog().push_back("destroy called");
         t.Frame();
     },
     {"Truck.OnCreated", "Truck.OnActivated", "Trailer.OnCreated", "Trailer.OnActivated", "destroy called", "|",
      "Truck.OnDeactivated", "Trailer.OnDeactivated", "Truck.OnDestroyed", "Trailer.OnDestroyed"}},

    {"DestroyFromOnDestroyedJoinsTheSamePass",
     [](EngineTest& t) {
         ThreeRunning(t);
         // Queues C while the destroy pass is running. C had its normal turns earlier in the
         // frame, and it must be torn down before the pass ends, leaving nothing pending.
         t.On("A.OnDestroyed", [&t](HookProbe&) { t.world.Destroy(t.Find("C")); });
         t.world.Destroy(t.Find("A"));
         t.Frame();
         EXPECT_EQ(t.world.PendingDestroyCount(), 0u);
     },
     {"|", "B.OnFrame", "C.OnFrame", "B.OnLateFrame", "C.OnLateFrame", "A.OnDeactivated", "A.OnDestroyed",
      "C.OnDeactivated", "C.OnDestroyed"}},

    {"DestroyingAnInactiveObjectOnlyRunsOnDestroyed",
     [](EngineTest& t) {
         SceneObject* o = t.SpawnProbe("Parked")->Owner();
         // OnDeactivated runs here, so the destroy later must not run it a second time.
         o->SetActive(false);
         t.world.Destroy(o);
         t.Frame();
     },
     {"Parked.OnCreated", "Parked.OnActivated", "Parked.OnDeactivated", "|", "Parked.OnDestroyed"}},

    {"DestroyingANeverActiveObjectRunsNoHooks",
     [](EngineTest& t) {
         SceneObject* shelf = t.world.CreateObject("Shelf");
         shelf->SetActive(false);
         t.SpawnProbe("Box", shelf);
         // Box never reached OnCreated because its parent was inactive, so it gets no OnDestroyed
         // either.
         t.world.Destroy(shelf);
         t.Frame();
     },
     {"|"}},

    {"DestroyingOneBehaviourKeepsItsObject",
     [](EngineTest& t) {
         ThreeRunning(t);
         // Given a component, Destroy is deferred in the same way but leaves the object alive, now
         // without its probe.
         t.world.Destroy(t.Find("B")->GetComponent<HookProbe>());
         t.Frame();
         EXPECT_NE(t.Find("B"), nullptr);
         EXPECT_EQ(t.Find("B")->GetComponent<HookProbe>(), nullptr);
     },
     {"|", "A.OnFrame", "C.OnFrame", "A.OnLateFrame", "C.OnLateFrame", "B.OnDeactivated", "B.OnDestroyed"}},
};

TEST_P(LifecycleOrder, HooksRunInOrder) {
    GetParam().run(*this);
    EXPECT_EQ(HookLog(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Frame order -----------------------------------------------------------------------------------

// Stands in for the physics engine so its steps and event delivery show up in the log.
class LoggingPhysics : public engine::PhysicsSimulation {
public:
    // Adding 0.5 before the cast rounds to the nearest millisecond; 0.02 s gives 20.5 and so
    // "20ms", even if the float product lands just under 20.
    void Step(float seconds) override {
        HookLog().push_back("sim.Step " + std::to_string(int(seconds * 1000 + 0.5f)) + "ms");
    }
    void DispatchEvents() override { HookLog().push_back("sim.Events"); }
};

class FrameOrder : public EngineTest {};

TEST_F(FrameOrder, EveryTurnOfTheFrameComesInOrder) {
    ContentDir content;
    content.Scene("Garage", R"({"objects": [{"name": "Garage", "components": [{"type": "HookProbe"}]}]})");
    content.Use(world);
    // The fixture mutes OnPhysicsStep by default, and this test needs those lines as well.
    MutedHooks().clear();
    world.SetPhysics(std::make_unique<LoggingPhysics>());
    HookProbe* car = SpawnProbe("Car");
    SceneObject* doomed = SpawnProbe("Doomed")->Owner();

    // Queued before the frame, so "input ready" proves that input is taken in before the first
    // OnFirstFrame.
    world.input().QueueKey("space", true);
    On("Car.OnFirstFrame", [this](HookProbe&) {
        HookLog().push_back(world.input().GetKeyDown("space") ? "input ready" : "input missing");
    });
    // A delay of 0 still waits for the timers' turn of the frame, which comes after OnFrame.
    car->CallLater("Ping", 0);
    // The lambda is called on the spot and its closure is gone before the coroutine resumes, so it
    // must have no captures: they would dangle after the co_await.
    car->StartSequence([]() -> engine::TimedSequence {
        co_await engine::WaitFrames(1);
        HookLog().push_back("sequence resumed");
    }());
    // Both requests are made during OnFrame but carried out after OnLateFrame, the destroy first
    // and then the scene switch.
    On("Car.OnFrame", [this, doomed](HookProbe&) {
        world.Destroy(doomed);
        world.Scenes().LoadScene("Garage");
    });
    TakeLog();

    world.RunFrame(0.05f); // owes two physics steps of 0.02 s
    // Doomed takes part up to the second physics step and misses OnFrame, because Car's OnFrame
    // comes first and destroys it. Car goes with the old scene, and Garage's probe is created in
    // the same frame without getting a frame hook yet.
    EXPECT_EQ(TakeLog(), (Log{"Car.OnFirstFrame",   "input ready",          "Doomed.OnFirstFrame",
                              "Car.OnPhysicsStep",  "Doomed.OnPhysicsStep", "sim.Step 20ms",
                              "sim.Events",         "Car.OnPhysicsStep",    "Doomed.OnPhysicsStep",
                              "sim.Step 20ms",      "sim.Events",           "Car.OnFrame",
                              "Car.Ping",           "sequence resumed",     "Car.OnLateFrame",
                              "Doomed.OnDeactivated", "Doomed.OnDestroyed", "Car.OnDeactivated",
                              "Car.OnDestroyed",    "Garage.OnCreated",     "Garage.OnActivated"}));
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Garage");
}

// A probe of a kind that says it never uses the frame hooks, as a renderer does.
class QuietProbe : public HookProbe {
public:
    // The hooks inherited from HookProbe would still log if they were called, so a "Quiet" line
    // would give a wrong call away.
    bool UsesFrameHooks() const override { return false; }
};

TEST_F(FrameOrder, KindsWithoutFrameHooksAreLeftOutOfTheTurnsAndTheRestKeepTheirOrder) {
    // Replaces the fixture's set instead of adding to it, so OnPhysicsStep has to be named again.
    MutedHooks() = {"OnFirstFrame", "OnPhysicsStep", "OnLateFrame"};
    SpawnProbe("A");
    world.CreateObject("Quiet")->AddComponent<QuietProbe>();
    SpawnProbe("B");
    SpawnProbe("C");
    Frame();
    // B leaves and comes back: it goes to the end of the turn, after C, the quiet one still out.
    Find("B")->SetActive(false);
    Find("B")->SetActive(true);
    TakeLog();
    Frame();
    Frame();
    // Two frames are checked because the new order A, C, B has to last and not just show up once.
    EXPECT_EQ(TakeLog(), (Log{"|", "A.OnFrame", "C.OnFrame", "B.OnFrame", "|", "A.OnFrame", "C.OnFrame", "B.OnFrame"}));
    EXPECT_EQ(world.LiveBehaviourCount(), 4u) << "the quiet one is live all the same";
}

TEST_F(FrameOrder, StoreIsWrittenAfterTheSceneSwitchTurn) {
    ContentDir content;
    content.Scene("Garage", R"({"objects": []})");
    content.Use(world);
    ASSERT_TRUE(world.Prefs().Open(content.Root() / "prefs.db"));
    SpawnProbe("Odometer");
    // The last write of the old scene happens during the switch and still goes out this frame.
    On("Odometer.OnDestroyed", [this](HookProbe&) { world.Prefs().SetInt("km", 42); });
    // Queued here and carried out within the next frame, which destroys Odometer and so triggers
    // the SetInt.
    world.Scenes().LoadScene("Garage");
    world.RunFrame(1 / 60.0f);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Garage");
    EXPECT_EQ(world.Prefs().GetInt("km"), 42);
    EXPECT_FALSE(world.Prefs().HasUnsavedChanges());
    // `content` is destroyed before the fixture's world, so the store is closed here while its
    // folder still exists.
    world.Prefs().Close();
}

TEST_F(FrameOrder, FirstFrameComesBeforeTheFirstPhysicsStepOfANewcomer) {
    MutedHooks() = {"OnFrame", "OnLateFrame"};
    SpawnProbe("Spawner");
    // Gets Spawner's own OnCreated, OnActivated and OnFirstFrame done before the part under test;
    // 0.01 s is shorter than one 0.02 s step.
    world.RunFrame(0.01f);
    // Spawned during the first of two steps: it starts before the second, within the same frame.
    On("Spawner.OnPhysicsStep", [this](HookProbe&) {
        // Drops the action on its first run, so the second step doesn't spawn another probe.
        HookActions().erase("Spawner.OnPhysicsStep");
        SpawnProbe("Spawned");
    });
    TakeLog();
    world.RunFrame(0.04f);
    // Spawned sits out the step that made it. Its OnFirstFrame comes between the two steps, which
    // means newcomers are started before each step and not just once a frame.
    EXPECT_EQ(TakeLog(), (Log{"Spawner.OnPhysicsStep", "Spawned.OnCreated", "Spawned.OnActivated",
                              "Spawned.OnFirstFrame", "Spawner.OnPhysicsStep", "Spawned.OnPhysicsStep"}));
}

TEST_F(FrameOrder, HandlersMayDestroyAndDeactivateDuringPhysicsSteps) {
    MutedHooks() = {"OnFrame", "OnLateFrame", "OnFirstFrame"};
    ThreeRunning(*this);
    // 0.04 s makes two steps and this runs in both, so the second time it acts on objects already
    // dealt with. Each teardown line must still appear once.
    On("A.OnPhysicsStep", [this](HookProbe&) {
        world.Destroy(Find("B"));
        Find("C")->SetActive(false);
    });
    world.RunFrame(0.04f);
    // B gets no physics step after Destroy, yet its teardown waits for the end of the frame, while
    // C's OnDeactivated comes at once.
    EXPECT_EQ(HookLog(), (Log{"A.OnPhysicsStep", "C.OnDeactivated", "A.OnPhysicsStep", "B.OnDeactivated",
                              "B.OnDestroyed"}));
}

} // namespace
} // namespace enginetest
