/*
 * Plays small controllers on a figure in a test world and checks the pose, the current state, the
 * events and the log. The controllers are built as JSON by the helpers here and in AnimTestKit,
 * spawned with SpawnFigureWith or SpawnFigure, and moved on with Run, after which the x of Hips
 * tells which clips played and at what weight. Parameters are set between runs, because a
 * transition they open is taken in a later frame and not in the setter. Clip values and times are
 * chosen so that the expected x can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/anim/AnimTestKit.h"

namespace enginetest {

// Clip events call methods by name through reflection, so a method has to be listed here before an
// event can reach it. "Wave" is absent on purpose: the test for an event with no receiver relies
// on that.
REFLECT_TYPE(AnimEventProbe) {
    METHOD(Step);
    METHOD(Say);
    METHOD(Count);
    METHOD(Weigh);
}

namespace {

using engine::Animator;

// Idle holds Hips at x = 0 and B at x = 1; the parameters cover every kind.
Json TwoStates(Json transitions, Json anyState = Json::array()) {
    Json states = States({{"A", HoldClip(0)}, {"B", HoldClip(1)}});
    // The transitions go to A alone. B has no way out unless a test adds one, so a figure that
    // reached B stays there to be checked.
    states[0]["transitions"] = std::move(transitions);
    return {{"parameters",
             {{{"name", "Speed"}, {"type", "float"}, {"default", 1.0}},
              {{"name", "Moving"}, {"type", "bool"}},
              {{"name", "Jump"}, {"type", "trigger"}}}},
            {"layers", {{{"name", "Base Layer"}, {"states", states}, {"anyState", anyState}}}}};
}

Json Condition(const char* parameter, const char* mode, float threshold = 0) {
    Json c = {{"parameter", parameter}, {"mode", mode}};
    // Only the two comparing modes get a "threshold" key; for a bool or a trigger the value passed
    // in is dropped.
    if (std::string(mode) == "greater" || std::string(mode) == "less") c["threshold"] = threshold;
    return c;
}

// Duration is written out even when it is 0. Left out, the reader would put in its default
// cross-fade of 0.25 s, and the tests that expect B's pose straight after the switch would see a
// mixture.
Json To(const char* state, Json conditions, float duration = 0) {
    return {{"to", state}, {"duration", duration}, {"conditions", std::move(conditions)}};
}

TEST_F(Animation, PlaysTheDefaultStatesClipWithScaledTime) {
    // Neither a layer name nor a default state is given, so the figure starts in the first state
    // under "Base Layer".
    Json controller = {{"layers", {{{"states", States({{"Slide", SlideClip(false)}})}}}}};
    Animator* animator = SpawnFigureWith(controller);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "Base Layer.Slide");
    Run(0.5f);
    EXPECT_NEAR(HipsX(), 0.5f, 1e-5f);
    // The game's pause: a tiny time scale all but stops the figure.
    world.time().timeScale = 0.000001f;
    // Half a second at this scale is 0.0000005 s of clip time, far below the tolerance, so x must
    // still read 0.5.
    Run(0.5f);
    EXPECT_NEAR(HipsX(), 0.5f, 1e-5f);
    world.time().timeScale = 1;
    // This brings the clip to 1.5 s, half a second past its end. A looping clip would be back at x
    // = 0.5 here.
    Run(1.0f);
    EXPECT_NEAR(HipsX(), 1.0f, 1e-6f) << "a clip played once holds its last pose";
}

TEST_F(Animation, WritesOnlyTheChannelsAndBonesItsClipsName) {
    Animator* animator = SpawnFigureWith({{"layers", {{{"states", States({{"Slide", SlideClip(true)}})}}}}});
    ASSERT_NE(animator, nullptr);
    engine::SceneObject* hips = Find("Figure/Hips");
    engine::SceneObject* leg = Find("Figure/Hips/LegL");
    // These values differ from the defaults and belong to channels and a bone the clip has no
    // track for. An animator that wrote whole transforms, or every bone of the figure, would
    // overwrite them in the next frame.
    hips->SetLocalRotation(engine::Quat::Euler(0, 30, 0));
    hips->SetLocalScale({2, 2, 2});
    leg->SetLocalPosition({0, -1, 0});
    Run(0.25f);
    EXPECT_NEAR(HipsX(), 0.25f, 1e-5f);
    EXPECT_LT(engine::AngleBetween(hips->LocalRotation(), engine::Quat::Euler(0, 30, 0)), 0.1f);
    EXPECT_EQ(hips->LocalScale(), (engine::Vec3{2, 2, 2}));
    EXPECT_EQ(leg->LocalPosition(), (engine::Vec3{0, -1, 0}));
}

TEST_F(Animation, FindsItsBonesAgainWhenTheHierarchyChanges) {
    Animator* animator = SpawnFigureWith({{"layers", {{{"states", States({{"Slide", SlideClip(true)}})}}}}});
    ASSERT_NE(animator, nullptr);
    Run(0.25f);
    engine::SceneObject* oldHips = Find("Figure/Hips");
    // The rename comes before the new object is made, so at no time do two children of Figure
    // carry the name "Hips". The clip's path then leads to the new object only.
    oldHips->SetName("OldHips");
    engine::SceneObject* newHips = world.CreateObject("Hips", Find("Figure"));
    // The clip itself runs on through the change: after 0.5 s in all the new bone is at 0.5, while
    // the old one keeps the 0.25 last written to it.
    Run(0.25f);
    EXPECT_NEAR(oldHips->LocalPosition().x, 0.25f, 1e-5f) << "a renamed bone is no longer the clip's";
    EXPECT_NEAR(newHips->LocalPosition().x, 0.5f, 1e-5f);
}

// One transition out of A per parameter kind: it waits while its condition fails (Speed starts
// at 1, Moving false) and is taken on the frame after the parameter makes it hold.
TEST_F(Animation, TransitionsOnEachParameterKind) {
    struct Case {
        const char* name;
        Json condition;
        // Run between the two checks, this makes the one change that should let the condition
        // hold.
        std::function<void(Animator&)> set;
    };
    const Case cases[] = {
        {"float greater", Condition("Speed", "greater", 2.5f), [](Animator& a) { a.SetFloat("Speed", 3); }},
        {"float less", Condition("Speed", "less", 0.5f), [](Animator& a) { a.SetFloat("Speed", 0.2f); }},
        {"bool true", Condition("Moving", "true"), [](Animator& a) { a.SetBool("Moving", true); }},
        {"bool false", Condition("Moving", "false"), [](Animator& a) { a.SetBool("Moving", false); }},
        {"trigger", Condition("Jump", "trigger"), [](Animator& a) { a.SetTrigger("Jump"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json controller = TwoStates({To("B", {c.condition})});
        // Index 1 is Moving. It has to start out true here, or the condition "false" would hold
        // from the first frame and the figure would have left A before the first check.
        if (std::string(c.name) == "bool false") controller["parameters"][1]["default"] = true;
        Animator* animator = SpawnFigureWith(controller);
        ASSERT_NE(animator, nullptr);
        // Waiting in A first shows that the transition stays shut while its condition fails;
        // without this a transition that ignored its condition would pass too.
        Run(0.5f);
        EXPECT_TRUE(animator->IsInState("A"));
        c.set(*animator);
        Run(0.125f);
        EXPECT_TRUE(animator->IsInState("B"));
        // The fade has no length, so B's pose must show in full at once, with nothing of A left in
        // it.
        EXPECT_NEAR(HipsX(), 1.0f, 1e-6f);
    }
}

TEST_F(Animation, ATriggerIsUsedUpByTheTransitionItOpens) {
    // B leads back to A on the same trigger: one trigger makes one move, not two.
    Json controller = TwoStates({To("B", {Condition("Jump", "trigger")})});
    controller["layers"][0]["states"][1]["transitions"] = {To("A", {Condition("Jump", "trigger")})};
    Animator* animator = SpawnFigureWith(controller);
    ASSERT_NE(animator, nullptr);
    animator->SetTrigger("Jump");
    // Half a second leaves time for the way back to A as well. If the trigger were still set after
    // the first move, the figure would not be found in B.
    Run(0.5f);
    EXPECT_TRUE(animator->IsInState("B"));
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    // Reset before any frame, it opens nothing.
    animator->SetTrigger("Jump");
    animator->ResetTrigger("Jump");
    Run(0.25f);
    EXPECT_TRUE(animator->IsInState("B"));
}

TEST_F(Animation, ATriggerNoTransitionUsesYetWaitsForOne) {
    // B is reached only when Moving too; the trigger set before then still counts.
    Animator* animator = SpawnFigureWith(TwoStates({To("B", {Condition("Jump", "trigger"), Condition("Moving", "true")})}));
    ASSERT_NE(animator, nullptr);
    animator->SetTrigger("Jump");
    // Jump alone meets one of two conditions. A trigger is used up only by a transition that is
    // taken, not by one that merely looked at it, so it must still be set after these frames.
    Run(0.5f);
    EXPECT_TRUE(animator->IsInState("A"));
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    animator->SetBool("Moving", true);
    Run(0.125f);
    EXPECT_TRUE(animator->IsInState("B"));
}

TEST_F(Animation, CrossFadesBlendTheOutgoingAndIncomingPoses) {
    // A holds x = 0 turned 0 degrees, B x = 1 turned 90: half-way through the fade, half of each.
    Json controller = TwoStates({To("B", {Condition("Moving", "true")}, 1.0f)});
    // The hold clip only moves Hips. The added rotation track gives the fade something to turn as
    // well, so positions and rotations are both checked.
    controller["layers"][0]["states"][1]["clip"]["tracks"]["Hips"]["rotation"] = {{0, {0, 90, 0}}};
    Animator* animator = SpawnFigureWith(controller);
    ASSERT_NE(animator, nullptr);
    Run(0.25f);
    animator->SetBool("Moving", true);
    Run(0.125f); // the transition starts here, at no weight
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->IsInState("B")) << "a layer is in the state it fades into";
    EXPECT_NEAR(HipsX(), 0.0f, 1e-6f);
    // Half of the one-second fade has passed: x is 0 + (1 - 0) * 0.5 = 0.5, and the turn is 45 of
    // 90 degrees.
    Run(0.5f);
    EXPECT_NEAR(HipsX(), 0.5f, 1e-5f);
    EXPECT_NEAR(engine::AngleBetween(Find("Figure/Hips")->LocalRotation(), engine::Quat::Euler(0, 45, 0)), 0, 0.01f);
    // The second half brings the fade to its full second, at which point the transition ends and
    // only B is left.
    Run(0.5f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(HipsX(), 1.0f, 1e-6f);
}

TEST_F(Animation, CrossFadeFromCodeAndAFadeCutIntoAnother) {
    Json controller = {{"layers", {{{"states", States({{"A", HoldClip(0)}, {"B", HoldClip(1)}, {"C", HoldClip(3)}})}}}}};
    Animator* animator = SpawnFigureWith(controller);
    ASSERT_NE(animator, nullptr);
    Run(0.125f);
    // The states have no transitions at all, so any move comes from the code. After half of the
    // one-second fade x is 0.5, half-way between A's 0 and B's 1.
    animator->CrossFade("B", 1.0f);
    Run(0.5f);
    EXPECT_NEAR(HipsX(), 0.5f, 1e-5f);
    // The half-way pose fades out as a whole: a quarter of the way to C is 0.5 + 2.5 / 4.
    animator->CrossFade("Base Layer.C", 1.0f);
    Run(0.25f);
    EXPECT_TRUE(animator->IsInState("C"));
    EXPECT_NEAR(HipsX(), 0.5f + 2.5f / 4, 1e-4f);
}

TEST_F(Animation, ExitTimeHoldsATransitionBackUntilTheStateHasPlayedThatFar) {
    // A slides for a second, once; at 0.75 of it the figure goes on to B by itself.
    Json controller = TwoStates({{{"to", "B"}, {"exitTime", 0.75}, {"duration", 0}}});
    controller["layers"][0]["states"][0]["clip"] = SlideClip(false);
    Animator* animator = SpawnFigureWith(controller);
    ASSERT_NE(animator, nullptr);
    // For a clip of one second, seconds and normalized time are the same number: 0.625 is short of
    // the 0.75 mark, and the next 0.125 lands exactly on it.
    Run(0.625f);
    EXPECT_TRUE(animator->IsInState("A"));
    Run(0.125f);
    EXPECT_TRUE(animator->IsInState("B"));
}

TEST_F(Animation, OnALoopAnExitTimeComesRoundEveryLoop) {
    // Conditions met in the middle of the second loop wait for its 0.75 mark.
    Json controller = TwoStates({{{"to", "B"}, {"exitTime", 0.75}, {"duration", 0}, {"conditions", {Condition("Moving", "true")}}}});
    controller["layers"][0]["states"][0]["clip"] = SlideClip(true);
    Animator* animator = SpawnFigureWith(controller);
    ASSERT_NE(animator, nullptr);
    // The first loop passes 0.75 while Moving is still false, so nothing happens then. Moving is
    // set at 1.125; at 1.625 the figure is still in A, and at 1.75, the mark of the second loop,
    // it goes on to B. Taking any time past 0.75 as good enough would move it too early.
    Run(1.125f);
    animator->SetBool("Moving", true);
    Run(0.5f);
    EXPECT_TRUE(animator->IsInState("A")) << animator->NormalizedTime();
    Run(0.125f);
    EXPECT_TRUE(animator->IsInState("B"));
}

TEST_F(Animation, AnyStateTransitionsDoNotRestartTheirOwnState) {
    // A has no transitions of its own, so the only way into B is the one from any state, and it
    // stays open while the figure is in B.
    Json controller = TwoStates(Json::array(), {To("B", {Condition("Moving", "true")})});
    // A sliding clip makes a restart visible: if B began anew in each frame, x would stay near 0
    // instead of reaching 0.5.
    controller["layers"][0]["states"][1]["clip"] = SlideClip(true);
    Animator* animator = SpawnFigureWith(controller);
    ASSERT_NE(animator, nullptr);
    animator->SetBool("Moving", true);
    Run(0.125f);
    EXPECT_TRUE(animator->IsInState("B"));
    Run(0.5f);
    EXPECT_NEAR(HipsX(), 0.5f, 1e-5f) << "B kept playing while Moving stayed true";
}

TEST_F(Animation, BlendsMotionsByAFloatParameter) {
    Json controller = {
        {"parameters", {{{"name", "Speed"}, {"type", "float"}}}},
        {"layers",
         {{{"states",
            {{{"name", "Move"},
              {"blend", {{"parameter", "Speed"}, {"motions", {{{"clip", HoldClip(0)}, {"threshold", 1}},
                                                             {{"clip", HoldClip(2)}, {"threshold", 3}}}}}}}}}}}}};
    Animator* animator = SpawnFigureWith(controller);
    ASSERT_NE(animator, nullptr);
    // With thresholds at 1 and 3, speed 1.5 is a quarter of the way, so x = 0 + 2 * 0.25 = 0.5,
    // and speed 2 gives 1. Speeds 0 and 9 lie outside and take the nearest motion alone, x = 0 and
    // x = 2, rather than being carried on past the ends.
    for (auto [speed, x] : {std::pair{0.0f, 0.0f}, {1.5f, 0.5f}, {2.0f, 1.0f}, {9.0f, 2.0f}}) {
        animator->SetFloat("Speed", speed);
        Run(0.125f);
        EXPECT_NEAR(HipsX(), x, 1e-5f) << "at speed " << speed;
    }
}

TEST_F(Animation, EventsFireOncePerLoopWithTheirArgument) {
    // A half-second loop with events at its start and its middle, over two seconds: 4 loops.
    Json clip = SlideClip(true);
    // The position keys are replaced along with the length, because a key past the clip's length
    // is refused by the reader.
    clip["length"] = 0.5;
    clip["tracks"]["Hips"]["position"] = {{0, {0, 0, 0}}, {0.5, {1, 0, 0}}};
    clip["events"] = {{{"time", 0}, {"call", "Step"}},
                      {{"time", 0.25}, {"call", "Say"}, {"arg", "left"}},
                      {{"time", 0.25}, {"call", "Weigh"}, {"arg", 2}}};
    Animator* animator = SpawnFigureWith({{"layers", {{{"states", {{{"name", "Walk"}, {"clip", clip}}}}}}}});
    ASSERT_NE(animator, nullptr);
    // The run ends one step short of 2 s, at 1.9375. Step fires at 0, 0.5, 1 and 1.5; one more
    // step would land on 2.0 and start a fifth loop. The very first one, at time 0, has to count
    // too.
    Run(2.0f - 0.0625f, 0.0625f);
    const auto& calls = Events().calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Step"), 4);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Say left"), 4);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Weigh 2.000000"), 4) << "an integer passes to a float method";
    // Long frames still pass each event once a loop: 2.5 s are 5 more loops.
    Events().calls.clear();
    // From 1.9375 to 4.4375 in eight steps. Step falls at 2, 2.5, 3, 3.5 and 4, and Say at 2.25 up
    // to 4.25. A frame of 0.3125 s covers more than half a loop, so an event must be found by the
    // span passed and not by the time the frame lands on.
    Run(2.5f, 0.3125f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Step"), 5);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Say left"), 5);
}

TEST_F(Animation, AnEventWithNoReceiverIsReportedOnce) {
    Json clip = SlideClip(true);
    clip["events"] = {{{"time", 0.5}, {"call", "Wave"}}};
    Animator* animator = SpawnFigureWith({{"layers", {{{"states", {{{"name", "Walk"}, {"clip", clip}}}}}}}});
    ASSERT_NE(animator, nullptr);
    // Log checks start from a sequence number taken just before the action, so lines logged by
    // earlier tests are not counted.
    const uint64_t from = engine::Log::NextSequence();
    // The clip goes round three times and passes the event in each loop, yet only the first pass
    // may be logged; otherwise a looping walk would fill the log.
    Run(3.0f);
    int reports = 0;
    for (const auto& line : engine::Log::LinesSince(from)) reports += line.text.find("'Wave'") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(Animation, PlayAndIsInStateTakeEitherSpelling) {
    Json controller = {{"layers", {{{"name", "Base Layer"}, {"states", States({{"Idle", HoldClip(0)}, {"Jump", HoldClip(1)}})}}}}};
    Animator* animator = SpawnFigureWith(controller);
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->IsInState("Base Layer.Idle"));
    // Play takes effect at once: the state is checked with no Run in between.
    animator->Play("Base Layer.Jump");
    EXPECT_TRUE(animator->IsInState("Jump"));
    EXPECT_EQ(animator->CurrentStateName(), "Base Layer.Jump");
    animator->Play("Idle");
    // The field holds the full path even when Play was given the short name.
    EXPECT_EQ(animator->currentState, "Base Layer.Idle");
    // A full path is compared together with its layer, so having the right state name under
    // another layer's name is not enough.
    EXPECT_FALSE(animator->IsInState("Other Layer.Idle"));

    // Unknown states change nothing and say so.
    const uint64_t from = engine::Log::NextSequence();
    animator->Play("Swim");
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(engine::Log::ContainsSince("no state 'Swim'", from));
}

TEST_F(Animation, GameCodeDrivesItByReflection) {
    // As the garage does it: the state through the "currentState" field, Play and SetMoving by name.
    Json controller = TwoStates({To("B", {Condition("Moving", "true")})});
    // A parameter added by this test alone, so that SetAiming below can only work if the setter is
    // found from the controller's parameter names.
    controller["parameters"].push_back({{"name", "Aiming"}, {"type", "bool"}});
    Animator* animator = SpawnFigureWith(controller);
    ASSERT_NE(animator, nullptr);
    const engine::TypeRegistry& types = engine::TypeRegistry::Get();
    const engine::TypeInfo* type = types.Find("Animator");
    ASSERT_NE(type, nullptr);
    const engine::FieldInfo* field = types.FindField(*type, "currentState");
    ASSERT_NE(field, nullptr);
    // Reading through the field description gives the current state's full path, and after Play
    // below it must give the new one: the field follows the animator and is not just a starting
    // value.
    EXPECT_EQ(field->write(*animator), "Base Layer.A");
    EXPECT_TRUE(types.Invoke(*animator, "Play", std::string("Base Layer.B")));
    EXPECT_EQ(field->write(*animator), "Base Layer.B");
    EXPECT_TRUE(types.Invoke(*animator, "SetMoving", true));
    EXPECT_TRUE(types.Invoke(*animator, "SetAiming", true));
    EXPECT_TRUE(animator->GetBool("Moving"));
    EXPECT_TRUE(animator->GetBool("Aiming"));
}

TEST_F(Animation, SceneDataMayNameTheStateItStartsIn) {
    Json controller = {{"layers", {{{"states", States({{"Idle", HoldClip(0)}, {"Seated", HoldClip(1)}})}}}}};
    WriteAnimFile("test.controller.json", controller.dump());
    // The value comes in with the scene data, before any frame, and may be the short name; it wins
    // over the first state, Idle, which would be the default.
    Animator* animator = SpawnFigure("test.controller.json", {{"currentState", "Seated"}});
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "Base Layer.Seated");
}

TEST_F(Animation, AnUpperLayerOverridesByItsWeight) {
    Json controller = {{"layers",
                        {{{"states", States({{"Low", HoldClip(0)}})}},
                         {{"name", "Arms"}, {"weight", 0.25}, {"states", States({{"High", HoldClip(4)}})}}}}};
    Animator* animator = SpawnFigureWith(controller);
    ASSERT_NE(animator, nullptr);
    Run(0.125f);
    EXPECT_NEAR(HipsX(), 1.0f, 1e-5f);
    EXPECT_EQ(animator->CurrentStateName(1), "Arms.High");
}

TEST_F(Animation, AControllerThatCannotBeReadLeavesTheAnimatorIdle) {
    // A null text means that no file is written. The rows cover a file that is not there, text
    // that breaks off, a transition to a state that does not exist, and a path leading out of the
    // animation folder; all must end in the same idle animator.
    const std::pair<const char*, const char*> files[] = {
        {"missing.controller.json", nullptr},
        {"broken.controller.json", "{\"layers\": [ {\"states\": "},
        {"wrong.controller.json", "{\"layers\": [{\"states\": [{\"name\": \"A\", \"transitions\": [{\"to\": \"Nowhere\", \"exitTime\": 1}]}]}]}"},
        {"escape.controller.json", nullptr},
    };
    for (const auto& [file, text] : files) {
        SCOPED_TRACE(file);
        if (text) WriteAnimFile(file, text);
        const uint64_t from = engine::Log::NextSequence();
        // The last row's name serves only as a label; the path handed to the figure is
        // "../scenes/x.json".
        Animator* animator = SpawnFigure(std::string(file) == "escape.controller.json" ? "../scenes/x.json" : file);
        ASSERT_NE(animator, nullptr) << "the scene loads; only the animator stays idle";
        EXPECT_EQ(animator->Controller(), nullptr);
        EXPECT_TRUE(engine::Log::ContainsSince("stays idle", from));
        // Everything it is asked for is a quiet no-op.
        animator->SetBool("Moving", true);
        animator->Play("Idle");
        EXPECT_FALSE(animator->IsInState("Idle"));
        EXPECT_EQ(animator->CurrentStateName(), "");
        Run(0.25f);
    }
    // No starting point is given here because the line was logged in an earlier turn of the loop,
    // by the third row. It shows that the log names the reason and not just that the animator
    // stays idle.
    EXPECT_TRUE(engine::Log::ContainsSince("no state named 'Nowhere'"));
}

TEST_F(Animation, FiguresShareOneReadingOfTheirController) {
    WriteAnimFile("slide.clip.json", SlideClip(true).dump());
    WriteAnimFile("test.controller.json", Json{{"layers", {{{"states", {{{"name", "S"}, {"clip", "slide.clip.json"}}}}}}}}.dump());
    Animator* first = SpawnFigure();
    ASSERT_NE(first, nullptr);
    const engine::AnimatorController* shared = first->Controller();
    // The component is added first and given its controller name afterwards, and no frame is run.
    // The calls below have to find the controller by themselves.
    world.CreateObject("Second")->AddComponent<Animator>()->controller = "test.controller.json";
    auto* second = Find("Second")->GetComponent<Animator>();
    second->Play("S");
    EXPECT_EQ(second->Controller(), shared);
    // Needed beside the comparison above: two animators that both failed to read the file would
    // hold equal null pointers. Equal and not null means one object serves both figures.
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->bonePaths, std::vector<std::string>{"Hips"});
}

} // namespace
} // namespace enginetest
