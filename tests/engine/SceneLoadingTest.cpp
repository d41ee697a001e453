/*
 * Checks how scenes and prefabs written as JSON become live objects, how a load that fails reports
 * itself, and how one scene gives way to the next. Each fixture starts from a running scene with
 * one probe object, and the tests then load, instantiate or switch and compare the hook log with
 * an exact list of entries. That log is the shared state: TakeLog empties it, so a test drops the
 * entries of its set-up before the step it measures. Engine log messages are searched from a
 * sequence mark taken just before the step. The last part loads generated pictures and compares
 * their pixels with the same recipes painted one at a time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/log/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/EngineTestKit.h"

namespace enginetest {

using engine::LoadError;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

// Reference fields for checking what a load resolves them to.
class SceneRefProbe : public engine::Behaviour {
public:
    Ref<SceneObject> target;
    // A component reference is written in JSON like an object reference: the path names the
    // object, and the load picks the component of this type on it. A path to an object without one
    // is a load error.
    Ref<HookProbe> probe;
    std::vector<Ref<SceneObject>> targets;
};
// The names listed here are the JSON keys used by the scenes below, and errors report them as type
// and field, as in "SceneRefProbe.target". Renaming a field means changing the scene texts and
// expected errors too.
REFLECT_TYPE(SceneRefProbe) {
    FIELD(target);
    FIELD(probe);
    FIELD(targets);
}

// Generated pictures, for checking that a load hands them out painted.
class PictureProbe : public engine::Behaviour {
public:
    std::vector<engine::ImageRef> pictures;
};
REFLECT_TYPE(PictureProbe) { FIELD(pictures); }

namespace {

using Log = std::vector<std::string>;

const char* kEarly = R"({"name": "Early", "components": [{"type": "HookProbe"}]})";

// A running "Start" scene whose one object must come through every failed load untouched.
class SceneLoadingTest : public EngineTest {
public:
    // Uses EXPECT because the ASSERT macros return from the function they are in, which a
    // constructor does not allow.
    SceneLoadingTest() {
        EXPECT_TRUE(Load("Start", R"({"objects": [{"name": "Keeper", "components": [{"type": "HookProbe"}]}]})"));
        // Running one frame uses up Keeper's OnFirstFrame, so any later OnFirstFrame from Keeper
        // would mean that it had been rebuilt.
        world.RunFrame(1 / 60.0f);
        TakeLog();
    }
    // Runs a frame and demands exactly Keeper's two per-frame entries after the "|" that Frame()
    // puts in the log. A recreated, deactivated or doubled Keeper would change that list. The log
    // must be empty on entry, so callers drain it first.
    void ExpectStartSceneUntouched() {
        EXPECT_EQ(world.Scenes().ActiveSceneName(), "Start");
        ASSERT_NE(Find("Keeper"), nullptr);
        Frame();
        EXPECT_EQ(TakeLog(), (Log{"|", "Keeper.OnFrame", "Keeper.OnLateFrame"}));
    }
    // The path must name an existing object, since the result of Find is used without a check.
    SceneRefProbe* Refs(const std::string& path) { return Find(path)->GetComponent<SceneRefProbe>(); }
};

// Load errors -----------------------------------------------------------------------------------

struct LoadErrorCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> prefabs; // registered before the load
    std::string scene;                                      // "EARLY" stands for a probe object
    const char* file;                                       // null: the scene's own file
    // Names from the root of the file at fault down to the object, joined by "/". Empty when the
    // error is not tied to an object.
    const char* objectPath;
    // "Type.field" for a component's field, the bare key for a key of the object itself, and empty
    // when the error concerns no single known field.
    const char* field;
    // Only a part of the message. It is searched for in the exception's text and again in the
    // engine log, so it must occur in both.
    const char* message;
};
// GoogleTest finds this by its name and signature and prints the case name in failure output
// instead of the raw bytes of the struct.
void PrintTo(const LoadErrorCase& c, std::ostream* os) { *os << c.name; }

// GoogleTest builds a new fixture for each table row, so every case starts with its own world and
// its own running Start scene, and the prefabs of one row are not seen by another.
class LoadErrors : public SceneLoadingTest, public ::testing::WithParamInterface<LoadErrorCase> {
public:
    Json Scene() const {
        std::string text = GetParam().scene;
        // The search starts from the beginning after each replacement. It ends because kEarly
        // itself spells the name "Early", and the search is case-sensitive; putting "EARLY" into
        // kEarly would make this loop endless.
        for (size_t at; (at = text.find("EARLY")) != std::string::npos;) text.replace(at, 5, kEarly);
        return Json::parse(text);
    }
};

// Ramp/Kicker is the object most cases break.
std::string RampWith(const std::string& kicker) {
    // The valid probe object stands before the broken one on purpose. If hooks ran while the tree
    // was still being built, Early's creation would reach the hook log before the error was found.
    return R"({"objects": [EARLY, {"name": "Ramp", "children": [)" + kicker + "]}]}";
}

// The override cases depend on this shape: Body exists and has no components, and there is no
// Body/Lamp.
const char* kCell = R"({"name": "Cell", "components": [{"type": "HookProbe", "label": "CellRoot"}],
                        "children": [{"name": "Body"}]})";

// A fault is charged to the file it is written in. Inside a prefab the path starts at the prefab's
// own root, so the misspelt field in Sign gives "Sign/Board" and not "Ramp/Sign/Board". A bad
// override belongs to the scene that wrote it and gives "Ramp/Cell/Body". With Ping and Pong the
// cycle shows when Pong asks for Ping again, hence "Pong/Back" in Pong.json. The value 1e39 fits a
// double but is past the float limit of about 3.4e38.
const LoadErrorCase kLoadErrorCases[] = {
    {"DocumentIsNotAnObject", {}, "[1]", nullptr, "", "", "holds an object"},
    {"DocumentWithoutObjects", {}, R"({"roots": []})", nullptr, "", "", "unknown key 'roots'"},
    {"ObjectIsNotAnObject", {}, R"({"objects": [EARLY, 5]})", nullptr, "", "", "expected an object, found an integer"},
    {"UnknownComponentType", {}, RampWith(R"({"name": "Kicker", "components": [{"type": "HookProbe"}, {"type": "Turbo"}]})"),
     nullptr, "Ramp/Kicker", "", "unknown component type 'Turbo'"},
    {"ComponentWithoutType", {}, RampWith(R"({"name": "Kicker", "components": [{"label": "x"}]})"), nullptr,
     "Ramp/Kicker", "", "needs a \"type\""},
    {"UnknownField", {}, RampWith(R"({"name": "Kicker", "components": [{"type": "HookProbe", "lable": "x"}]})"),
     nullptr, "Ramp/Kicker", "HookProbe.lable", "unknown field"},
    {"WrongValueType", {}, RampWith(R"({"name": "Kicker", "components": [{"type": "HookProbe", "label": 5}]})"),
     nullptr, "Ramp/Kicker", "HookProbe.label", "expected a string"},
    {"WrongObjectKeyValue", {}, RampWith(R"({"name": "Kicker", "position": "up"})"), nullptr, "Ramp/Kicker",
     "position", "expected [x, y, z]"},
    {"NumberPastAFloat", {}, RampWith(R"({"name": "Kicker", "position": [0, 1e39, 0]})"), nullptr, "Ramp/Kicker",
     "position", "number out of range"},
    {"UnknownObjectKey", {}, RampWith(R"({"name": "Kicker", "colour": 1})"), nullptr, "Ramp/Kicker", "",
     "unknown key 'colour'"},
    {"DanglingReference", {},
     RampWith(R"({"name": "Kicker", "components": [{"type": "SceneRefProbe", "target": {"ref": "Ramp/Jump"}}]})"),
     nullptr, "Ramp/Kicker", "SceneRefProbe.target", "no object at path 'Ramp/Jump'"},
    {"ReferenceToAMissingComponent", {},
     RampWith(R"({"name": "Kicker", "components": [{"type": "SceneRefProbe", "probe": {"ref": "Ramp"}}]})"),
     nullptr, "Ramp/Kicker", "SceneRefProbe.probe", "has no component"},
    {"OverridesOnAPlainObject", {}, RampWith(R"({"name": "Kicker", "overrides": []})"), nullptr, "Ramp/Kicker", "",
     "belong to prefab instances"},
    {"MissingPrefab", {}, RampWith(R"({"prefab": "Tunnel", "name": "Tunnel A"})"), nullptr, "Ramp/Tunnel A", "prefab",
     "no resource named 'Tunnel'"},
    {"MissingPrefabAtTheRoot", {}, R"({"objects": [EARLY, {"prefab": "Tunnel"}]})", nullptr, "Tunnel", "prefab",
     "no resource named 'Tunnel'"},
    {"PrefabContainingItself",
     {{"Loop", R"({"name": "Loop", "components": [{"type": "HookProbe"}],
                   "children": [{"name": "Inner", "children": [{"prefab": "Loop"}]}]})"}},
     RampWith(R"({"prefab": "Loop"})"), "prefabs/Loop.json", "Loop/Inner/Loop", "prefab",
     "prefab 'Loop' contains itself"},
    {"PrefabsContainingEachOther",
     {{"Ping", R"({"name": "Ping", "children": [{"prefab": "Pong"}]})"},
      {"Pong", R"({"name": "Pong", "children": [{"prefab": "Ping", "name": "Back"}]})"}},
     RampWith(R"({"prefab": "Ping"})"), "prefabs/Pong.json", "Pong/Back", "prefab", "prefab 'Ping' contains itself"},
    {"ErrorInsideAPrefab",
     {{"Sign", R"({"name": "Sign", "components": [{"type": "HookProbe"}],
                   "children": [{"name": "Board", "components": [{"type": "HookProbe", "lable": 1}]}]})"}},
     RampWith(R"({"prefab": "Sign"})"), "prefabs/Sign.json", "Sign/Board", "HookProbe.lable", "unknown field"},
    {"DanglingReferenceInsideAPrefab",
     {{"Sign", R"({"name": "Sign", "components": [{"type": "SceneRefProbe", "target": {"ref": "Post"}}]})"}},
     RampWith(R"({"prefab": "Sign"})"), "prefabs/Sign.json", "Sign", "SceneRefProbe.target",
     "no object at path 'Post'"},
    {"PrefabReferenceDoesNotReachIntoTheScene",
     {{"Sign", R"({"name": "Sign", "components": [{"type": "SceneRefProbe", "target": {"ref": "Early"}}]})"}},
     RampWith(R"({"prefab": "Sign"})"), "prefabs/Sign.json", "Sign", "SceneRefProbe.target",
     "no object at path 'Early'"},
    {"PrefabRootIsAnInstance", {{"Cell", kCell}, {"Wrapper", R"({"prefab": "Cell"})"}},
     RampWith(R"({"prefab": "Wrapper"})"), "prefabs/Wrapper.json", "", "", "cannot itself be a prefab instance"},
    {"OverridePathNotInThePrefab", {{"Cell", kCell}},
     RampWith(R"({"prefab": "Cell", "overrides": [{"path": "Body/Lamp", "active": false}]})"), nullptr, "Ramp/Cell",
     "", "override path 'Body/Lamp' is not in prefab 'Cell'"},
    {"OverrideWithoutPath", {{"Cell", kCell}}, RampWith(R"({"prefab": "Cell", "overrides": [{"active": false}]})"),
     nullptr, "Ramp/Cell", "", "needs a \"path\""},
    {"OverrideWithWrongValue", {{"Cell", kCell}},
     RampWith(R"({"prefab": "Cell", "overrides": [
         {"path": "Body", "components": [{"type": "HookProbe", "label": 5}]}]})"),
     nullptr, "Ramp/Cell/Body", "HookProbe.label", "expected a string"},
    {"OverrideWithUnknownKey", {{"Cell", kCell}},
     RampWith(R"({"prefab": "Cell", "overrides": [{"path": "Body", "visible": false}]})"), nullptr, "Ramp/Cell/Body",
     "", "unknown key 'visible'"},
    {"InstanceKeyWithWrongValue", {{"Cell", kCell}}, RampWith(R"({"prefab": "Cell", "active": "no"})"), nullptr,
     "Ramp/Cell", "active", "expected true or false"},
};

// Loads the same broken scene twice: straight through a SceneBuilder, where the parts of the
// exception can be compared one by one, and then through the scene manager, which reports false
// and logs the message.
TEST_P(LoadErrors, NameWhereTheFaultIsAndLeaveTheRunningSceneAlone) {
    const LoadErrorCase& c = GetParam();
    for (auto& [name, text] : c.prefabs) world.Resources().AddPrefab(name, Json::parse(text));
    {
        engine::SceneBuilder builder(world.Resources());
        try {
            builder.BuildScene(Scene(), "scenes/Track.json");
            // Reached only if BuildScene did not throw; without it a case that stopped failing
            // would pass this half unnoticed.
            ADD_FAILURE() << "the load succeeded";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.file, c.file ? c.file : "scenes/Track.json");
            EXPECT_EQ(e.objectPath, c.objectPath);
            EXPECT_EQ(e.field, c.field);
            EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
        }
    }
    // Taken after the direct build, so only what the second load logs can satisfy the search.
    const uint64_t mark = engine::Log::NextSequence();
    EXPECT_FALSE(world.Scenes().LoadSceneFromData("Track", Scene()));
    EXPECT_TRUE(engine::Log::ContainsSince(c.message, mark));
    // The hook log has not been drained since the fixture was set up, so this covers both
    // attempts.
    EXPECT_EQ(TakeLog(), Log{}) << "a hook of the half-built tree ran";
    ExpectStartSceneUntouched();
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LoadErrors, ::testing::ValuesIn(kLoadErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers four ways to fail: a scene cut off in the middle, a sound scene whose prefab is cut off,
// a scene this test writes no file for, and a name the game's scene list does not hold.
TEST_F(SceneLoadingTest, UnreadableFilesFailTheLoadAndNameTheFile) {
    ContentDir content;
    content.Use(world);
    content.Scene("Broken", R"({"objects": [)");
    content.Prefab("Cracked", R"({"name": "Cracked", )");
    // This text is valid JSON. The fault lies in the prefab it uses, so the log has to name
    // Cracked.json and not Track.json.
    content.Scene("Track", std::string(R"({"objects": [)") + kEarly + R"(, {"prefab": "Cracked"}]})");

    struct Attempt {
        const char* scene;
        const char* logged;
    };
    for (const Attempt& a : {Attempt{"Broken", "Broken.json"}, Attempt{"Track", "Cracked.json"},
                             Attempt{"Garage", "Garage.json"}, Attempt{"Unlisted", "not in the game's scene list"}}) {
        SCOPED_TRACE(a.scene);
        const uint64_t mark = engine::Log::NextSequence();
        EXPECT_FALSE(world.Scenes().LoadSceneNow(a.scene));
        EXPECT_TRUE(engine::Log::ContainsSince(a.logged, mark));
        EXPECT_EQ(TakeLog(), Log{});
    }
    // The unreadable prefab also fails when asked for directly, and there the failure is a null
    // result.
    EXPECT_EQ(world.Resources().Instantiate("Cracked"), nullptr);
    ExpectStartSceneUntouched();
}

TEST_F(SceneLoadingTest, FailedInstantiateRunsNoHookOfTheHalfBuiltTree) {
    // The root and its probe are valid and the unknown component sits on the child, so the fault
    // comes to light with a partly described tree whose root would have hooks to run.
    world.Resources().AddPrefab("Crate", Json::parse(R"({"name": "Crate", "components": [{"type": "HookProbe"}],
        "children": [{"name": "Lid", "components": [{"type": "Turbo"}]}]})"));
    const uint64_t mark = engine::Log::NextSequence();
    EXPECT_EQ(world.Resources().Instantiate("Crate"), nullptr);
    // An unknown name fails the same way as a broken prefab: null, with a log line that names it.
    EXPECT_EQ(world.Resources().Instantiate("NoSuchPrefab"), nullptr);
    EXPECT_TRUE(engine::Log::ContainsSince("Cannot instantiate 'Crate'", mark));
    EXPECT_TRUE(engine::Log::ContainsSince("Cannot instantiate 'NoSuchPrefab'", mark));
    EXPECT_EQ(TakeLog(), Log{});
    ExpectStartSceneUntouched();
}

// Prefabs ---------------------------------------------------------------------------------------

TEST_F(SceneLoadingTest, InstantiateRunsCreationInsideTheCallAtTheGivenPose) {
    world.Resources().AddPrefab("Cone", Json::parse(R"({"name": "Cone", "components": [{"type": "HookProbe"}],
        "children": [{"name": "Stripe", "components": [{"type": "HookProbe"}]}]})"));
    SceneObject* lane = world.CreateObject("Lane");
    // The offset parent tells world and local position apart. The cone is placed at world (12, 1,
    // 0) under a lane at (10, 0, 0), so its local position must come out as (2, 1, 0).
    lane->SetLocalPosition({10, 0, 0});
    Vec3 seenInOnCreated;
    // Reads the position from inside the hook, since checking after the call would not show
    // whether the pose was set before OnCreated or only afterwards.
    On("Cone.OnCreated", [&](HookProbe& p) { seenInOnCreated = p.Owner()->WorldPosition(); });
    SceneObject* cone = world.Resources().Instantiate("Cone", Vec3{12, 1, 0}, engine::Quat::Identity(), lane);
    ASSERT_NE(cone, nullptr);
    // No frame has run yet, so these entries come from the Instantiate call itself. The parent
    // gets both of its hooks before the child gets any.
    EXPECT_EQ(TakeLog(), (Log{"Cone.OnCreated", "Cone.OnActivated", "Stripe.OnCreated", "Stripe.OnActivated"}));
    EXPECT_EQ(seenInOnCreated, (Vec3{12, 1, 0}));
    EXPECT_EQ(cone->Parent(), lane);
    EXPECT_EQ(cone->LocalPosition(), (Vec3{2, 1, 0}));
    Frame();
    // Each phase runs over all objects before the next one starts. Keeper has no OnFirstFrame here
    // because it had its own in the fixture's constructor.
    EXPECT_EQ(TakeLog(), (Log{"|", "Cone.OnFirstFrame", "Stripe.OnFirstFrame", "Keeper.OnFrame", "Cone.OnFrame",
                              "Stripe.OnFrame", "Keeper.OnLateFrame", "Cone.OnLateFrame", "Stripe.OnLateFrame"}));
}

TEST_F(SceneLoadingTest, OverridesChangeOneInstanceAndLeaveThePrefabAlone) {
    world.Resources().AddPrefab("Cell", Json::parse(R"({"name": "Cell", "tag": "Cell",
        "components": [{"type": "HookProbe", "label": "Root"}],
        "children": [{"name": "Body", "components": [{"type": "HookProbe", "label": "Body"}],
                      "children": [{"name": "Light", "components": [{"type": "HookProbe", "label": "Light"}]}]},
                     {"name": "Door"}]})"));
    // Components given on an instance are matched by type: HookProbe is already on the root and
    // only gets a new label, while SceneRefProbe is not there and is added. References in the
    // instance and its overrides use scene paths, as in "Cell A/Door", and may point to an object
    // listed later, such as Cell B.
    ASSERT_TRUE(Load("Track", R"({"objects": [
        {"prefab": "Cell", "name": "Cell A", "position": [1, 2, 3],
         "components": [{"type": "HookProbe", "label": "Root A"}, {"type": "SceneRefProbe", "target": {"ref": "Cell B"}}],
         "overrides": [
             {"path": "Body/Light", "active": false},
             {"path": "Body", "tag": "Shell", "components": [{"type": "HookProbe", "label": "Body A"},
                                                            {"type": "SceneRefProbe", "target": {"ref": "Cell A/Door"}}]}]},
        {"prefab": "Cell", "name": "Cell B"}]})"));
    // The probes log under their labels. Cell A's Light is switched off by the override, so it has
    // no entries at all, while the Light of Cell B has both.
    EXPECT_EQ(TakeLog(), (Log{"Keeper.OnDeactivated", "Keeper.OnDestroyed", "Root A.OnCreated", "Root A.OnActivated",
                              "Body A.OnCreated", "Body A.OnActivated", "Root.OnCreated", "Root.OnActivated",
                              "Body.OnCreated", "Body.OnActivated", "Light.OnCreated", "Light.OnActivated"}));
    SceneObject* a = Find("Cell A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(a->Tag(), "Cell");
    // A second probe here would mean that the override had added a component instead of changing
    // the one from the prefab.
    EXPECT_EQ(a->GetComponents<HookProbe>().size(), 1u);
    EXPECT_EQ(Refs("Cell A")->target.Get(), Find("Cell B"));
    EXPECT_FALSE(Find("Cell A/Body/Light")->activeSelf());
    EXPECT_EQ(Find("Cell A/Body")->Tag(), "Shell");
    EXPECT_EQ(Refs("Cell A/Body")->target.Get(), Find("Cell A/Door"));
    // The second instance is the prefab as written.
    EXPECT_TRUE(Find("Cell B/Body/Light")->activeSelf());
    // The prefab gives Body no tag, so it has the default one; "Shell" here would mean that Cell
    // A's override had leaked into the shared prefab.
    EXPECT_EQ(Find("Cell B/Body")->Tag(), "Untagged");
    EXPECT_EQ(Find("Cell B/Body")->GetComponent<SceneRefProbe>(), nullptr);
}

TEST_F(SceneLoadingTest, ReferencesInsideAPrefabStayInsideEachInstance) {
    // Paths inside a prefab start below its root: "." is the root itself, and "Arm" and "./Arm"
    // lead to the same child.
    world.Resources().AddPrefab("Gate", Json::parse(R"({"name": "Gate",
        "components": [{"type": "SceneRefProbe", "target": {"ref": "Arm"}, "probe": {"ref": "Arm"},
                        "targets": [{"ref": "."}, {"ref": "./Arm/Tip"}]}],
        "children": [{"name": "Arm", "components": [{"type": "HookProbe"}], "children": [{"name": "Tip"}]}]})"));
    // Instances renamed in the scene still resolve their own paths, which leave the root's name out.
    ASSERT_TRUE(Load("Track", R"({"objects": [{"prefab": "Gate", "name": "North"}, {"prefab": "Gate", "name": "South"}]})"));
    // The third copy is made outside a scene load, so both ways of building a prefab are held to
    // the same rule.
    SceneObject* spawned = world.Resources().Instantiate("Gate");
    ASSERT_NE(spawned, nullptr);
    // Three objects named Arm exist at this point. Looking up the expected one from each gate
    // shows that no instance refers to the Arm of another.
    for (SceneObject* gate : {Find("North"), Find("South"), spawned}) {
        SCOPED_TRACE(gate->Name());
        auto* refs = gate->GetComponent<SceneRefProbe>();
        EXPECT_EQ(refs->target.Get(), gate->FindChild("Arm"));
        EXPECT_EQ(refs->probe.Get(), gate->FindChild("Arm")->GetComponent<HookProbe>());
        ASSERT_EQ(refs->targets.size(), 2u);
        EXPECT_EQ(refs->targets[0].Get(), gate);
        EXPECT_EQ(refs->targets[1].Get(), gate->FindPath("Arm/Tip"));
    }
}

TEST_F(SceneLoadingTest, NestedPrefabsResolveEachLevelInItsOwnScope) {
    world.Resources().AddPrefab("Gate", Json::parse(R"({"name": "Gate",
        "components": [{"type": "SceneRefProbe", "target": {"ref": "Arm"}}],
        "children": [{"name": "Arm", "components": [{"type": "HookProbe"}]}]})"));
    // Two scopes meet at Top. Gate's own "Arm" is looked up from the Gate instance, while the
    // override is written in Tower and its "Base/Arm" is looked up from Tower's root. An override
    // with an empty path addresses the root of the instance.
    world.Resources().AddPrefab("Tower", Json::parse(R"({"name": "Tower",
        "components": [{"type": "SceneRefProbe", "target": {"ref": "Top/Arm"}}],
        "children": [{"prefab": "Gate", "name": "Top", "overrides": [
                          {"path": "Arm", "active": false},
                          {"path": "", "components": [{"type": "SceneRefProbe", "probe": {"ref": "Base/Arm"}}]}]},
                     {"prefab": "Gate", "name": "Base"}]})"));
    SceneObject* tower = world.Resources().Instantiate("Tower");
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->GetComponent<SceneRefProbe>()->target.Get(), tower->FindPath("Top/Arm"));
    // One component carries both results: its target comes from Gate, and its probe was added by
    // Tower's override without disturbing the target.
    auto* top = tower->FindPath("Top")->GetComponent<SceneRefProbe>();
    EXPECT_EQ(top->target.Get(), tower->FindPath("Top/Arm"));
    EXPECT_EQ(top->probe.Get(), tower->FindPath("Base/Arm")->GetComponent<HookProbe>());
    EXPECT_EQ(tower->FindPath("Base")->GetComponent<SceneRefProbe>()->target.Get(), tower->FindPath("Base/Arm"));
    EXPECT_FALSE(tower->FindPath("Top/Arm")->activeSelf());
    EXPECT_TRUE(tower->FindPath("Base/Arm")->activeInHierarchy());
}

TEST_F(SceneLoadingTest, OverrideMayReplaceAListOfReferencesWithALongerOne) {
    world.Resources().AddPrefab("Route", Json::parse(R"({"name": "Route",
        "components": [{"type": "SceneRefProbe", "targets": [{"ref": "A"}]},
                       {"type": "Button", "onClick": [{"target": {"ref": "A"}, "call": "HookProbe.Ping"}]}],
        "children": [{"name": "A", "components": [{"type": "HookProbe"}]},
                     {"name": "B", "components": [{"type": "HookProbe"}]},
                     {"name": "C", "components": [{"type": "HookProbe"}]}]})"));
    // The longer list is in reverse order and ends with the root. Appending to the prefab's list
    // would give five targets instead of four, and keeping its first element would leave A in
    // front. The button's calls are replaced in the same way, from one to three.
    ASSERT_TRUE(Load("Track", R"({"objects": [{"prefab": "Route", "name": "R", "components": [
        {"type": "SceneRefProbe", "targets": [{"ref": "R/C"}, {"ref": "R/B"}, {"ref": "R/A"}, {"ref": "R"}]},
        {"type": "Button", "onClick": [{"target": {"ref": "R/C"}, "call": "HookProbe.Ping"},
                                       {"target": {"ref": "R/B"}, "call": "HookProbe.Ping"},
                                       {"target": {"ref": "R/A"}, "call": "HookProbe.Ping"}]}]}]})"));
    const auto& targets = Refs("R")->targets;
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets[0].Get(), Find("R/C"));
    EXPECT_EQ(targets[1].Get(), Find("R/B"));
    EXPECT_EQ(targets[2].Get(), Find("R/A"));
    EXPECT_EQ(targets[3].Get(), Find("R"));
    Frame();
    // Drops the entries of the load and the frame, so that only the click is measured.
    TakeLog();
    ASSERT_TRUE(Find("R")->GetComponent<engine::Button>()->Click());
    // The calls run in the order in which the override lists them, and the prefab's single call to
    // A has not been kept beside them.
    EXPECT_EQ(TakeLog(), (Log{"C.Ping", "B.Ping", "A.Ping"}));
}

// Scene switches --------------------------------------------------------------------------------

class SceneSwitchTest : public SceneLoadingTest {
public:
    // A member and not a local of the constructor, because the tests load from this content after
    // the constructor has returned.
    ContentDir content;
    SceneSwitchTest() {
        content.Use(world);
        // The tests reach Garage as build index 1 and Track as build index 2.
        content.Scene("Garage", R"({"objects": [{"name": "Lift", "components": [{"type": "HookProbe"}]}]})");
        content.Scene("Track", R"({"objects": [{"name": "Flag", "components": [{"type": "HookProbe"}]},
                                               {"prefab": "Cone"}]})");
        content.Prefab("Cone", R"({"name": "Cone", "components": [{"type": "HookProbe"}]})");
        content.Scene("Broken", R"({"objects": [{"name": "Lift", "components": [{"type": "Turbo"}]}]})");
        // Lets the tests count on a background load being ready within a few frames without
        // waiting on the clock. The worker test turns it off again.
        world.Scenes().SetWaitForBackgroundLoads(true);
    }
};

TEST_F(SceneSwitchTest, ImmediateLoadSwitchesAtTheEndOfTheFrame) {
    // Asks for the switch in the middle of a frame. Keeper still gets its OnLateFrame, and only
    // then is the old scene torn down and the new one created.
    On("Keeper.OnFrame", [this](HookProbe&) { world.Scenes().LoadScene("Garage"); });
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"|", "Keeper.OnFrame", "Keeper.OnLateFrame", "Keeper.OnDeactivated", "Keeper.OnDestroyed",
                              "Lift.OnCreated", "Lift.OnActivated"}));
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Garage");
    EXPECT_EQ(world.ActiveScene().BuildIndex(), 1);
    Frame();
    // The new scene's first-frame hook waits for the next frame, although its objects were created
    // in the one before.
    EXPECT_EQ(TakeLog(), (Log{"|", "Lift.OnFirstFrame", "Lift.OnFrame", "Lift.OnLateFrame"}));
}

// The front-end draws only a scene that has run a frame: one switched in at a frame's end has
// not had its first-frame set-up, so the frame it arrived on shows the picture before.
TEST_F(SceneSwitchTest, ASceneSwitchedInIsFitToDrawOnlyAfterItsFirstFrame) {
    EXPECT_TRUE(world.ActiveSceneHasRunAFrame());
    // The request only queues the switch; Garage becomes active at the end of the Frame() below.
    world.Scenes().LoadScene("Garage");
    Frame();
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Garage");
    EXPECT_FALSE(world.ActiveSceneHasRunAFrame()) << "Lift has not had OnFirstFrame yet";
    Frame();
    EXPECT_TRUE(world.ActiveSceneHasRunAFrame());
    // Loaded before any frame (the game's start-up), the scene is drawn from the first frame on.
    ASSERT_TRUE(world.Scenes().LoadSceneNow("Track"));
    // Unlike LoadScene, LoadSceneNow has switched before it returns, but the new scene still has
    // not run a frame.
    EXPECT_FALSE(world.ActiveSceneHasRunAFrame());
    Frame();
    EXPECT_TRUE(world.ActiveSceneHasRunAFrame());
}

TEST_F(SceneSwitchTest, LoadByBuildIndexAndRejectAnUnknownIndex) {
    const uint64_t mark = engine::Log::NextSequence();
    world.Scenes().LoadScene(17);
    // The bad index is reported by the call itself, before any frame has run, and does not stop
    // the valid request that follows.
    EXPECT_TRUE(engine::Log::ContainsSince("build index 17", mark));
    world.Scenes().LoadScene(2);
    world.RunFrame(1 / 60.0f);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Track");
    // Cone comes from a prefab file, so finding it shows that the scene's prefabs were loaded as
    // well.
    EXPECT_NE(Find("Cone"), nullptr);
}

TEST_F(SceneSwitchTest, FailedImmediateLoadKeepsTheRunningScene) {
    world.Scenes().LoadScene("Broken");
    // The queued load is tried and fails during this frame. Keeper's entries from it are dropped
    // so that the check below starts from an empty log.
    world.RunFrame(1 / 60.0f);
    TakeLog();
    ExpectStartSceneUntouched();
}

TEST_F(SceneSwitchTest, HeldBackgroundLoadWaitsForPermissionAndSignalsOnce) {
    auto load = world.Scenes().LoadSceneAsync("Track");
    // Must be set before the first frame runs, or the scene could switch as soon as it was ready.
    load->allowSceneActivation = false;
    int ready = 0, completed = 0;
    load->onReadyForActivation = [&] { ++ready; };
    load->onCompleted = [&] { ++completed; };
    // Runs more frames than the load needs, so a ready signal sent again on each frame would count
    // higher than one.
    for (int i = 0; i < 5; ++i) world.RunFrame(1 / 60.0f);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(load->IsWaitingForActivation());
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Start");
    // Counts in the log without emptying it. Five entries for five frames show that the old scene
    // kept running while the new one was held.
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "Keeper.OnFrame"), 5);
    TakeLog();

    load->allowSceneActivation = true;
    Frame();
    // Permission takes effect in the next frame, and the switch comes after the late phase, just
    // as with an immediate load.
    EXPECT_EQ(TakeLog(), (Log{"|", "Keeper.OnFrame", "Keeper.OnLateFrame", "Keeper.OnDeactivated", "Keeper.OnDestroyed",
                              "Flag.OnCreated", "Flag.OnActivated", "Cone.OnCreated", "Cone.OnActivated"}));
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Track");
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(SceneSwitchTest, BackgroundLoadParsesOnAWorkerAndSwitchesOnAFrame) {
    // The load now depends on a real thread, so the number of frames it takes is not fixed and the
    // test has to poll.
    world.Scenes().SetWaitForBackgroundLoads(false);
    auto load = world.Scenes().LoadSceneAsync(1);
    // Bounds the wait, so a load that never finishes fails the checks below instead of hanging the
    // test run. A steady clock is not moved by changes of the system time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!load->IsDone() && std::chrono::steady_clock::now() < giveUp) {
        world.RunFrame(1 / 60.0f);
        // Gives the worker some time between frames instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Garage");
}

TEST_F(SceneSwitchTest, FailedOrCancelledBackgroundLoadsKeepTheRunningScene) {
    auto broken = world.Scenes().LoadSceneAsync("Broken");
    int brokenCompleted = 0;
    broken->onCompleted = [&] { ++brokenCompleted; };
    auto cancelled = world.Scenes().LoadSceneAsync("Garage");
    bool cancelledCalled = false;
    cancelled->onCompleted = [&] { cancelledCalled = true; };
    // Both callbacks set the same flag, because a cancelled load may call neither of them.
    cancelled->onReadyForActivation = [&] { cancelledCalled = true; };
    cancelled->Cancel();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for the queue to empty and not only for the broken load to finish, since the cancelled
    // one has to leave it too.
    while (world.Scenes().HasPendingSwitch() && std::chrono::steady_clock::now() < giveUp) {
        world.RunFrame(1 / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(broken->IsDone());
    EXPECT_TRUE(broken->Failed());
    // onCompleted also fires for a load that failed, so a listener has to ask Failed() before it
    // relies on the new scene.
    EXPECT_EQ(brokenCompleted, 1);
    EXPECT_FALSE(cancelledCalled);
    EXPECT_FALSE(world.Scenes().HasPendingSwitch());
    TakeLog();
    ExpectStartSceneUntouched();
}

// Persistent objects ----------------------------------------------------------------------------

TEST_F(SceneSwitchTest, PersistentObjectsSurviveWhileTheRestOfTheSceneGoes) {
    SceneObject* player = SpawnProbe("Player")->Owner();
    SpawnProbe("Wheel", player);
    SceneObject* rig = SpawnProbe("Rig")->Owner();
    rig->SetLocalPosition({0, 5, 0});
    SceneObject* camera = SpawnProbe("Camera", rig)->Owner();
    // With the rig at (0, 5, 0) the camera stands at (0, 5, -3) in the world, and it must still be
    // there once it has lost its parent.
    camera->SetLocalPosition({0, 0, -3});
    SceneObject* litter = SpawnProbe("Litter")->Owner();
    world.MarkPersistent(player);
    // A child leaves its parent for the persistent set, where it keeps its pose; the parent stays.
    world.MarkPersistent(camera);
    EXPECT_EQ(camera->Parent(), nullptr);
    EXPECT_EQ(camera->WorldPosition(), (Vec3{0, 5, -3}));
    // A Ref turns false once its object is destroyed, which the raw pointers cannot show. After
    // the load, rig and litter must not be used through their pointers.
    Ref<SceneObject> playerRef = player, cameraRef = camera, rigRef = rig, litterRef = litter, keeperRef = Find("Keeper");
    Ref<HookProbe> litterProbe = litter->GetComponent<HookProbe>();
    // Uses up the first-frame hooks of the spawned objects, so that Lift's is the only one in the
    // frame checked later.
    world.RunFrame(1 / 60.0f);
    TakeLog();

    ASSERT_TRUE(world.Scenes().LoadSceneNow("Garage"));
    // Player, Wheel and Camera have no entries: they are neither torn down nor created again. The
    // old scene is gone before the first object of the new one is created.
    EXPECT_EQ(TakeLog(), (Log{"Keeper.OnDeactivated", "Keeper.OnDestroyed", "Rig.OnDeactivated", "Rig.OnDestroyed",
                              "Litter.OnDeactivated", "Litter.OnDestroyed", "Lift.OnCreated", "Lift.OnActivated"}));
    EXPECT_FALSE(keeperRef);
    EXPECT_FALSE(rigRef);
    EXPECT_FALSE(litterRef);
    EXPECT_FALSE(litterProbe);
    ASSERT_TRUE(playerRef);
    ASSERT_TRUE(cameraRef);
    // Only Player was marked; Wheel came along as its child and is still attached to it.
    EXPECT_EQ(world.FindByPath("Player/Wheel")->Parent(), player);
    EXPECT_TRUE(cameraRef->activeInHierarchy());

    // Keeps these two hooks out of the log, so the expected list shows just the first-frame and
    // frame phases.
    MutedHooks() = {"OnPhysicsStep", "OnLateFrame"};
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"|", "Lift.OnFirstFrame", "Player.OnFrame", "Wheel.OnFrame", "Camera.OnFrame",
                              "Lift.OnFrame"}));
    // Persistent does not mean indestructible.
    world.Destroy(player);
    // The reference is checked only after a frame has passed since the Destroy call.
    world.RunFrame(1 / 60.0f);
    EXPECT_FALSE(playerRef);
}

TEST_F(SceneSwitchTest, ObjectsThatPersistThemselvesOnCreationSurviveTheNextLoad) {
    On("Music.OnCreated", [this](HookProbe& p) { world.MarkPersistent(p.Owner()); });
    // Ghost is a child, so marking it takes it out of Level while the new tree is still running
    // its creation hooks.
    On("Ghost.OnCreated", [this](HookProbe& p) { world.MarkPersistent(p.Owner()); });
    // Replaces the Track scene that the fixture wrote.
    content.Scene("Track", R"({"objects": [
        {"name": "Music", "components": [{"type": "HookProbe"}]},
        {"name": "Level", "components": [{"type": "HookProbe"}],
         "children": [{"name": "Ghost", "components": [{"type": "HookProbe"}]},
                      {"name": "Checkpoint", "components": [{"type": "HookProbe"}]}]}]})");
    ASSERT_TRUE(world.Scenes().LoadSceneNow("Track"));
    HookActions().clear();
    // Checkpoint comes after Ghost under the same parent. Its two entries show that Ghost's
    // leaving did not make the creation pass skip the next sibling.
    EXPECT_EQ(TakeLog(), (Log{"Keeper.OnDeactivated", "Keeper.OnDestroyed", "Music.OnCreated", "Music.OnActivated",
                              "Level.OnCreated", "Level.OnActivated", "Ghost.OnCreated", "Ghost.OnActivated",
                              "Checkpoint.OnCreated", "Checkpoint.OnActivated"}));
    ASSERT_TRUE(world.Scenes().LoadSceneNow("Garage"));
    // Within one tree all objects are deactivated before the first is destroyed. Ghost is no
    // longer part of Level and has no entries.
    EXPECT_EQ(TakeLog(), (Log{"Level.OnDeactivated", "Checkpoint.OnDeactivated", "Level.OnDestroyed",
                              "Checkpoint.OnDestroyed", "Lift.OnCreated", "Lift.OnActivated"}));
    EXPECT_NE(world.FindByName("Music"), nullptr);
    EXPECT_NE(world.FindByName("Ghost"), nullptr);
}

TEST_F(SceneSwitchTest, RootRescuingItselfDuringTeardownDoesNotSpareTheRootsAfterIt) {
    SpawnProbe("Radio");
    SpawnProbe("Crowd");
    // Radio leaves the scene while its roots are being torn down. Crowd is the root after it, the
    // one that would be missed if the walk lost its place when the list shrank.
    On("Radio.OnDeactivated", [this](HookProbe& p) { world.MarkPersistent(p.Owner()); });
    TakeLog();
    ASSERT_TRUE(world.Scenes().LoadSceneNow("Garage"));
    HookActions().clear();
    const Log log = TakeLog();
    // Exactly one of each: zero would mean a root was skipped, two that it was torn down twice.
    // What becomes of Radio itself is not checked here.
    for (const char* hook : {"Keeper.OnDestroyed", "Crowd.OnDeactivated", "Crowd.OnDestroyed"})
        EXPECT_EQ(std::count(log.begin(), log.end(), hook), 1) << hook;
    // Nothing of the old scene is left in the dispatch lists.
    MutedHooks() = {"OnPhysicsStep", "OnLateFrame", "OnFirstFrame"};
    Frame();
    const Log frame = TakeLog();
    // An object missed by the teardown would still receive frames, so this looks at the dispatch
    // and not only at the hooks logged during the switch.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Crowd.OnFrame"), 0);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Lift.OnFrame"), 1);
}

// Generated pictures --------------------------------------------------------------------------

// Recipes enough to keep several painters busy, badges with text among them (they share a font).
std::vector<Json> PictureRecipes() {
    std::vector<Json> recipes;
    const char* patterns[] = {"stripes", "checker", "flames", "chevrons", "dots", "star", "gradient"};
    // Makes 28 recipes, all different. The seven patterns come round twice, but with other
    // numbers: i = 0 gives stripes with count 3 and angle 0, i = 7 gives stripes with count 10 and
    // angle 105. Each badge has its own text.
    for (int i = 0; i < 14; ++i) {
        recipes.push_back({{"pattern", patterns[i % 7]}, {"colors", {"#FFFFFF", "#CC0000", "#1E3A8A"}}, {"size", 96},
                           {"count", 3 + i}, {"angle", 15 * i}});
        recipes.push_back({{"pattern", "badge"}, {"colors", {"#00000000", "#0000FF", "#FFFFFF"}}, {"size", 64},
                           {"text", std::to_string(i)}});
    }
    return recipes;
}

std::string PictureScene(const std::vector<Json>& recipes, const std::string& after = "") {
    Json objects = Json::array();
    // Puts four recipes on each shelf and names it after the index of its first one. The 28
    // recipes give Shelf0, Shelf4 and so on up to Shelf24, each with five pictures once the copy
    // is added.
    for (size_t i = 0; i < recipes.size(); i += 4) {
        Json pictures = Json::array();
        for (size_t k = i; k < std::min(i + 4, recipes.size()); ++k) pictures.push_back(recipes[k]);
        // A second copy of each recipe in the same load shares the first one's image.
        pictures.push_back(recipes[i]);
        // The extra pair of braces makes "components" a list holding one object; without it the
        // braces would describe the component object itself.
        objects.push_back({{"name", "Shelf" + std::to_string(i)},
                           {"components", {{{"type", "PictureProbe"}, {"pictures", pictures}}}}});
    }
    // Goes last, so a broken object given here stands behind all the shelves.
    if (!after.empty()) objects.push_back(Json::parse(after));
    return Json{{"objects", objects}}.dump();
}

// What the recipe paints when nothing is shared or put off.
engine::Image2D PaintedAlone(const Json& recipe) {
    // A new font for each call, so no glyphs left by another picture can affect the result.
    engine::FontAtlas font;
    return *engine::ImageGenerator::Generate(engine::ReadImageRecipe(recipe, engine::LoadContext{}), &font);
}

TEST_F(SceneLoadingTest, ALoadHandsOutItsPicturesPaintedAndAFailedOneLeavesNoneBehind) {
    const std::vector<Json> recipes = PictureRecipes();
    // A load that fails after its pictures were asked for: its objects go, and its painting with them.
    EXPECT_FALSE(Load("Broken", PictureScene(recipes, R"({"name": "Bad", "components": [{"type": "NoSuchThing"}]})")));
    ExpectStartSceneUntouched();

    // Asks for the same recipes again after the failed load, so a picture left behind unfinished
    // by that load would show up in the pixel comparison.
    ASSERT_TRUE(Load("Garage", PictureScene(recipes)));
    for (size_t i = 0; i < recipes.size(); i += 4) {
        const auto& pictures = Find("Shelf" + std::to_string(i))->GetComponent<PictureProbe>()->pictures;
        // Stops the test if the count is wrong, because the loop below uses the picture index to
        // pick the matching recipe.
        ASSERT_EQ(pictures.size(), std::min<size_t>(4, recipes.size() - i) + 1);
        // Compares the references and not the pixels: two equal pictures painted separately would
        // not pass.
        EXPECT_EQ(pictures.back(), pictures.front());
        // Leaves out the last entry, which is the shared copy and has no recipe of its own at i +
        // k.
        for (size_t k = 0; k + 1 < pictures.size(); ++k) {
            const engine::Image2D expected = PaintedAlone(recipes[i + k]);
            ASSERT_NE(pictures[k], nullptr);
            EXPECT_EQ(pictures[k]->width, expected.width);
            // Compares the full pixel data, so a picture handed out before its painting was
            // finished fails here, and the recipe is printed to tell which one.
            EXPECT_EQ(pictures[k]->rgba, expected.rgba) << recipes[i + k].dump();
        }
    }
}

} // namespace
} // namespace enginetest
