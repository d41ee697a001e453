/*
 * Checks that JSON scene data and by-name calls reach C++ components through the engine's type
 * registry. Probe components register their fields and methods, small scene-building helpers wrap
 * a JSON fragment into a whole scene, and tables of cases feed those scenes to parameterized
 * tests. Accepted data is loaded through the world and read back from the live component, while
 * rejected data goes straight to a SceneBuilder so the thrown LoadError can be examined. Button
 * bindings are tested last and combine both halves: references and arguments are read from data,
 * and a click then calls the named methods.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/EngineTestKit.h"

namespace enginetest {

using engine::Color;
using engine::LoadError;
using engine::Quat;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

// Scene data sets this by number, so the order of the values matters: the Enum case writes 2 and
// expects Reverse. Writing the name "Drive" is rejected as not being an integer.
enum class ReflGear { Park, Drive, Reverse };

// A plain struct nested in component data, described by its own static Reflect rather than by
// REFLECT_TYPE. The defaults 1 and 5 are part of the tests: a key absent from the data must leave
// its field as constructed.
struct ReflTuning {
    float grip = 1;
    int gears = 5;
    std::string name;
    // These strings are the JSON keys and also the last part of the path in an error, as in
    // "ReflProbe.tuning.grip".
    static void Reflect(engine::StructBuilder<ReflTuning>& s) {
        s.Field("grip", &ReflTuning::grip);
        s.Field("gears", &ReflTuning::gears);
        s.Field("name", &ReflTuning::name);
    }
};

// One field of every kind the data can set, and a method for every argument kind.
class ReflProbe : public engine::Behaviour {
public:
    int count = 0;
    float speed = 0;
    bool armed = false;
    std::string title;
    Vec3 offset;
    Quat turn;
    Color tint;
    ReflGear gear = ReflGear::Park;
    Ref<SceneObject> target;
    Ref<HookProbe> probe;
    // Declared with the base class, so the field alone does not say which component is meant; the
    // case that fills it adds a "type" key to the reference.
    Ref<engine::Behaviour> anyBehaviour;
    std::vector<int> numbers;
    std::vector<Ref<SceneObject>> waypoints;
    // A single struct and a list of the same struct are both kept, because errors in them are
    // addressed differently: "tuning.grip" against "presets[0].gears".
    ReflTuning tuning;
    std::vector<ReflTuning> presets;

    void Reset() { count = 0; }
    void SetCount(int v) { count = v; }
    void SetSpeed(float v) { speed = v; }
    void Arm(bool v) { armed = v; }
    void Rename(const std::string& v) { title = v; }
    void Aim(SceneObject* o) { target = o; }
    // Returns a value on purpose, so that calling by name is also tried on a method whose result
    // has to be discarded.
    int Bump() { return ++count; }
};

// Registration makes a member reachable from data. A field left out here would be refused as an
// unknown field, and a method left out could not be invoked or bound to a button, so a new member
// of ReflProbe needs a line here before a case can use it.
REFLECT_TYPE(ReflProbe) {
    FIELD(count);
    FIELD(speed);
    FIELD(armed);
    FIELD(title);
    FIELD(offset);
    FIELD(turn);
    FIELD(tint);
    FIELD(gear);
    FIELD(target);
    FIELD(probe);
    FIELD(anyBehaviour);
    FIELD(numbers);
    FIELD(waypoints);
    FIELD(tuning);
    FIELD(presets);
    METHOD(Reset);
    METHOD(SetCount);
    METHOD(SetSpeed);
    METHOD(Arm);
    METHOD(Rename);
    METHOD(Aim);
    METHOD(Bump);
}

// Base half of the inheritance test. The call counter is not registered as a field, so only
// BaseCall can be expected to change it.
class ReflBase : public engine::Behaviour {
public:
    int baseValue = 0;
    int baseCalls = 0;
    void BaseCall() { ++baseCalls; }
};
class ReflDerived : public ReflBase {
public:
    int own = 0;
};
REFLECT_TYPE(ReflBase) {
    FIELD(baseValue);
    METHOD(BaseCall);
}
REFLECT_TYPE(ReflDerived) {
    // Links the two registrations. ReflDerived registers only its own field, so baseValue,
    // BaseCall and lookup as "ReflBase" all have to come through this link.
    t.Base<ReflBase>();
    FIELD(own);
}

namespace {

// Holder carries a HookProbe then the ReflProbe under test; Other has a HookProbe; Child none.
Json HolderScene(const Json& fields) {
    // The case's fields are copied and the type is added afterwards, so a case lists only the keys
    // it is about, and a "type" key in it would be overwritten.
    Json probe = fields;
    probe["type"] = "ReflProbe";
    return Json{{"objects",
                 {{{"name", "Holder"},
                   {"components", {Probe(), probe}},
                   {"children", {{{"name", "Child"}}}}},
                  {{"name", "Other"}, {"components", {Probe()}}}}}};
}

class ReflectionTest : public EngineTest {
public:
    // Loads the scene and hands back the component under test, or null when the load fails, so
    // callers assert on the result before using it. The scene's objects own the component; the
    // pointer must not be deleted.
    ReflProbe* LoadHolder(const Json& fields) {
        if (!world.Scenes().LoadSceneFromData("Start", HolderScene(fields))) return nullptr;
        return Find("Holder")->GetComponent<ReflProbe>();
    }
};

// Field values ----------------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    const char* fields;
    // Receives the fixture as well as the probe, because reference cases must look up the expected
    // object in the scene that was just loaded.
    std::function<void(EngineTest&, const ReflProbe&)> check;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// output instead of the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// The fixture already brings in the GoogleTest base class, so only WithParamInterface is added;
// TestWithParam would bring in a second one.
class FieldReads : public ReflectionTest, public ::testing::WithParamInterface<ReadCase> {};

// Most cases set one key and expect a value that differs from the member's default, so an ignored
// key shows up. In "#FF8000" the pairs are 255, 128 and 0, giving 1, 128/255 and 0, with alpha 1
// because no fourth pair is written. "enabled" is accepted although ReflProbe does not register
// it, and a key starting with an underscore is skipped instead of being reported as unknown.
const ReadCase kReadCases[] = {
    {"Int", R"({"count": -7})", [](EngineTest&, const ReflProbe& p) { EXPECT_EQ(p.count, -7); }},
    {"IntWrittenAsWholeNumber", R"({"count": 4.0})", [](EngineTest&, const ReflProbe& p) { EXPECT_EQ(p.count, 4); }},
    {"Float", R"({"speed": 2.5})", [](EngineTest&, const ReflProbe& p) { EXPECT_FLOAT_EQ(p.speed, 2.5f); }},
    {"FloatFromInteger", R"({"speed": 3})", [](EngineTest&, const ReflProbe& p) { EXPECT_FLOAT_EQ(p.speed, 3.0f); }},
    {"Bool", R"({"armed": true})", [](EngineTest&, const ReflProbe& p) { EXPECT_TRUE(p.armed); }},
    {"BoolFromOne", R"({"armed": 1})", [](EngineTest&, const ReflProbe& p) { EXPECT_TRUE(p.armed); }},
    {"String", R"({"title": "Mega Ramp Şehir"})",
     [](EngineTest&, const ReflProbe& p) { EXPECT_EQ(p.title, "Mega Ramp Şehir"); }},
    {"Vec3", R"({"offset": [1, -2.5, 3]})",
     [](EngineTest&, const ReflProbe& p) { EXPECT_EQ(p.offset, (Vec3{1, -2.5f, 3})); }},
    {"QuatFromEulerDegrees", R"({"turn": [0, 90, 0]})",
     [](EngineTest&, const ReflProbe& p) {
         // A turn of 90 degrees about y must point forward along +x. Checking the direction avoids
         // depending on the quaternion's sign, and the tolerance absorbs rounding in the
         // conversion.
         const Vec3 f = p.turn.Forward();
         EXPECT_NEAR(f.x, 1, 1e-5);
         EXPECT_NEAR(f.y, 0, 1e-5);
         EXPECT_NEAR(f.z, 0, 1e-5);
     }},
    {"ColorRgbDefaultsToOpaque", R"({"tint": [1, 0.5, 0]})",
     [](EngineTest&, const ReflProbe& p) { EXPECT_EQ(p.tint, (Color{1, 0.5f, 0, 1})); }},
    {"ColorRgba", R"({"tint": [0, 0, 1, 0.25]})",
     [](EngineTest&, const ReflProbe& p) { EXPECT_EQ(p.tint, (Color{0, 0, 1, 0.25f})); }},
    {"ColorHex", R"({"tint": "#FF8000"})",
     [](EngineTest&, const ReflProbe& p) { EXPECT_EQ(p.tint, (Color{1, 128 / 255.0f, 0, 1})); }},
    {"ColorHexWithAlpha", R"({"tint": "#00000080"})",
     [](EngineTest&, const ReflProbe& p) { EXPECT_EQ(p.tint, (Color{0, 0, 0, 128 / 255.0f})); }},
    {"Enum", R"({"gear": 2})", [](EngineTest&, const ReflProbe& p) { EXPECT_EQ(p.gear, ReflGear::Reverse); }},
    {"IntList", R"({"numbers": [3, 1, 2]})",
     [](EngineTest&, const ReflProbe& p) { EXPECT_EQ(p.numbers, (std::vector<int>{3, 1, 2})); }},
    {"StructLeavesUnnamedFieldsAlone", R"({"tuning": {"grip": 0.75, "name": "wet"}})",
     [](EngineTest&, const ReflProbe& p) {
         EXPECT_FLOAT_EQ(p.tuning.grip, 0.75f);
         // The data names only grip and name, so gears must still hold its default of 5.
         EXPECT_EQ(p.tuning.gears, 5);
         EXPECT_EQ(p.tuning.name, "wet");
     }},
    {"StructList", R"({"presets": [{"gears": 4}, {"grip": 2}]})",
     [](EngineTest&, const ReflProbe& p) {
         // Asserted before indexing, so a short list fails here instead of being read past its
         // end. The return leaves only this lambda, not the test body.
         ASSERT_EQ(p.presets.size(), 2u);
         EXPECT_EQ(p.presets[0].gears, 4);
         EXPECT_FLOAT_EQ(p.presets[1].grip, 2);
     }},
    {"ObjectRefFromTheSceneRoots", R"({"target": {"ref": "Other"}})",
     [](EngineTest& t, const ReflProbe& p) { EXPECT_EQ(p.target.Get(), t.Find("Other")); }},
    {"ObjectRefToItsOwnObject", R"({"target": {"ref": "."}})",
     [](EngineTest& t, const ReflProbe& p) { EXPECT_EQ(p.target.Get(), t.Find("Holder")); }},
    {"ObjectRefBelowItsOwnObject", R"({"target": {"ref": "./Child"}})",
     [](EngineTest& t, const ReflProbe& p) { EXPECT_EQ(p.target.Get(), t.Find("Holder/Child")); }},
    {"NullObjectRef", R"({"target": null})", [](EngineTest&, const ReflProbe& p) { EXPECT_FALSE(p.target); }},
    {"ComponentRefTypedByTheField", R"({"probe": {"ref": "Other"}})",
     [](EngineTest& t, const ReflProbe& p) {
         // Holder has a HookProbe too, so comparing with the one on Other shows that the path was
         // followed.
         EXPECT_EQ(p.probe.Get(), t.Find("Other")->GetComponent<HookProbe>());
     }},
    {"ComponentRefNamingItsType", R"({"anyBehaviour": {"ref": ".", "type": "ReflProbe"}})",
     [](EngineTest& t, const ReflProbe& p) {
         // "." is the object that carries the field, and Holder has two components, so the named
         // type decides which one is meant.
         EXPECT_EQ(p.anyBehaviour.Get(), t.Find("Holder")->GetComponent<ReflProbe>());
     }},
    {"RefList", R"({"waypoints": [{"ref": "Other"}, {"ref": "Holder/Child"}, null]})",
     [](EngineTest& t, const ReflProbe& p) {
         ASSERT_EQ(p.waypoints.size(), 3u);
         EXPECT_EQ(p.waypoints[0].Get(), t.Find("Other"));
         EXPECT_EQ(p.waypoints[1].Get(), t.Find("Holder/Child"));
         // A null entry keeps its place as an empty reference; the list still has three items.
         EXPECT_FALSE(p.waypoints[2]);
     }},
    {"EnabledFlag", R"({"enabled": false})", [](EngineTest&, const ReflProbe& p) { EXPECT_FALSE(p.enabled()); }},
    {"UnderscoreKeysAreComments", R"({"_why": "left for the level designer", "count": 1})",
     [](EngineTest&, const ReflProbe& p) { EXPECT_EQ(p.count, 1); }},
};

TEST_P(FieldReads, SceneDataSetsTheField) {
    // The text is parsed here, when the test runs, so a malformed case fails its own test and not
    // the setup of the table.
    ReflProbe* probe = LoadHolder(Json::parse(GetParam().fields));
    ASSERT_NE(probe, nullptr);
    GetParam().check(*this, *probe);
}

// The generator turns the case name into the test's suffix, so names must be unique within a table
// and use only letters and digits, as they do here.
INSTANTIATE_TEST_SUITE_P(Cases, FieldReads, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RejectCase {
    const char* name;
    const char* fields;
    // A full path from the component type down, with list indexes counted from zero, such as
    // "ReflProbe.presets[0].gears".
    const char* field;   // as the error names it
    const char* message; // a part of the error's message
};
void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class FieldRejects : public ReflectionTest, public ::testing::WithParamInterface<RejectCase> {};

// The integer cases sit beyond different limits: 3000000000 exceeds the 32-bit maximum of
// 2147483647, and 18446744073709551615 is 2^64 - 1, which does not fit a signed 64-bit value
// either. 4294967297 is 2^32 + 1, so cutting it to 32 bits would leave 1 and pass as true; the
// range check must come before any narrowing. The exponent forms reach the reader as
// floating-point numbers and must still be reported as out of range.
const RejectCase kRejectCases[] = {
    {"IntFromString", R"({"count": "7"})", "ReflProbe.count", "expected an integer, found a string"},
    {"IntFromFraction", R"({"count": 2.5})", "ReflProbe.count", "expected an integer"},
    {"IntTooLarge", R"({"count": 3000000000})", "ReflProbe.count", "out of range"},
    {"IntBeyondSixtyFourBits", R"({"count": 18446744073709551615})", "ReflProbe.count", "out of range"},
    {"IntTooLargeWrittenWithExponent", R"({"count": 3e9})", "ReflProbe.count", "out of range"},
    {"IntFarTooLargeWrittenWithExponent", R"({"count": 1e30})", "ReflProbe.count", "out of range"},
    {"FloatFromString", R"({"speed": "fast"})", "ReflProbe.speed", "expected a number"},
    {"BoolFromTwo", R"({"armed": 2})", "ReflProbe.armed", "expected true or false"},
    {"BoolFromIntegerThatTruncatesToOne", R"({"armed": 4294967297})", "ReflProbe.armed", "expected true or false"},
    {"StringFromNumber", R"({"title": 5})", "ReflProbe.title", "expected a string"},
    {"Vec3TooShort", R"({"offset": [1, 2]})", "ReflProbe.offset", "expected [x, y, z]"},
    {"Vec3WithAString", R"({"offset": [1, "2", 3]})", "ReflProbe.offset", "expected a number"},
    {"QuatFromNumber", R"({"turn": 90})", "ReflProbe.turn", "Euler angles"},
    {"ColorHexTooShort", R"({"tint": "#12345"})", "ReflProbe.tint", "colour"},
    {"ColorHexNotHex", R"({"tint": "#GG0000"})", "ReflProbe.tint", "colour"},
    {"ColorTwoChannels", R"({"tint": [1, 2]})", "ReflProbe.tint", "colour"},
    {"EnumByName", R"({"gear": "Drive"})", "ReflProbe.gear", "expected an integer"},
    {"RefAsPlainString", R"({"target": "Other"})", "ReflProbe.target", "expected a reference"},
    {"RefWithUnknownKey", R"({"target": {"ref": "Other", "at": 1}})", "ReflProbe.target", "unknown key 'at'"},
    {"DanglingRef", R"({"target": {"ref": "Nowhere"}})", "ReflProbe.target", "no object at path 'Nowhere'"},
    {"DanglingRefBelowItself", R"({"target": {"ref": "./Nope"}})", "ReflProbe.target", "no object at path './Nope'"},
    {"ComponentRefToObjectWithoutIt", R"({"probe": {"ref": "Holder/Child"}})", "ReflProbe.probe",
     "has no component"},
    {"ComponentRefOfAnotherType", R"({"probe": {"ref": ".", "type": "ReflProbe"}})", "ReflProbe.probe",
     "not of the field's type"},
    {"ComponentRefOfUnknownType", R"({"probe": {"ref": ".", "type": "Hovercraft"}})", "ReflProbe.probe",
     "unknown component type 'Hovercraft'"},
    {"ListFromNumber", R"({"numbers": 5})", "ReflProbe.numbers", "expected a list"},
    {"ListItem", R"({"numbers": [1, "x"]})", "ReflProbe.numbers[1]", "expected an integer"},
    {"RefListItem", R"({"waypoints": [{"ref": "Other"}, {"ref": "Gone"}]})", "ReflProbe.waypoints[1]",
     "no object at path 'Gone'"},
    {"StructFieldValue", R"({"tuning": {"grip": "x"}})", "ReflProbe.tuning.grip", "expected a number"},
    {"StructUnknownField", R"({"tuning": {"grup": 1}})", "ReflProbe.tuning.grup", "unknown field"},
    {"StructListItemField", R"({"presets": [{"gears": 1.5}]})", "ReflProbe.presets[0].gears", "expected an integer"},
    {"EnabledFromString", R"({"enabled": "yes"})", "ReflProbe.enabled", "expected true or false"},
    {"UnknownField", R"({"cuont": 1})", "ReflProbe.cuont", "unknown field"},
};

TEST_P(FieldRejects, ErrorNamesFileObjectAndField) {
    // The builder is called directly because LoadHolder only reports success or failure, while
    // this test needs the exception itself. The file name passed below is just a label for errors;
    // the scene comes from memory.
    engine::SceneBuilder builder(world.Resources());
    try {
        builder.BuildScene(HolderScene(Json::parse(GetParam().fields)), "scenes/Garage.json");
        // Reached only if nothing was thrown. FAIL records the failure and returns; it does not
        // throw by default, so the handler below does not catch it.
        FAIL() << "the load succeeded";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file, "scenes/Garage.json");
        EXPECT_EQ(e.objectPath, "Holder");
        EXPECT_EQ(e.field, GetParam().field);
        // Only a part of the message is compared, so the wording around it can change without
        // touching the table.
        EXPECT_NE(e.message.find(GetParam().message), std::string::npos) << e.message;
        // The text from what() must by itself lead to the mistake, so it has to contain the file,
        // the object and the field.
        const std::string text = e.what();
        for (const std::string& part : {e.file, e.objectPath, e.field})
            EXPECT_NE(text.find(part), std::string::npos) << text;
    }
    // The scene holds HookProbes next to the bad component, so an empty log shows that a failed
    // build ran none of the hooks they record.
    EXPECT_EQ(HookLog(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldRejects, ::testing::ValuesIn(kRejectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReflectionTest, BaseClassFieldsAndMethodsReachDerivedTypes) {
    ASSERT_TRUE(Load("Start", R"({"objects": [{"name": "D", "components": [
        {"type": "ReflDerived", "baseValue": 4, "own": 2}]}]})"));
    auto* d = Find("D")->GetComponent<ReflDerived>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->baseValue, 4);
    EXPECT_EQ(d->own, 2);
    // BaseCall is registered on ReflBase only, so finding it from a ReflDerived object requires
    // the lookup to go on into the base type.
    EXPECT_TRUE(engine::TypeRegistry::Get().Invoke(*d, "BaseCall"));
    EXPECT_EQ(d->baseCalls, 1);
    // Asking for the base type's name must yield the derived component itself.
    EXPECT_EQ(Find("D")->GetComponentByTypeName("ReflBase"), d);
}

// Methods by name ---------------------------------------------------------------------------

struct InvokeCase {
    const char* name;
    const char* method;
    // A function rather than a value, because an object argument exists only once the scene is
    // loaded, which is long after this table is built.
    std::function<engine::MethodArg(EngineTest&)> arg;
    // The result expected from Invoke. It also decides whether a log message is expected.
    bool accepted;
    std::function<void(EngineTest&, const ReflProbe&)> check;
};
void PrintTo(const InvokeCase& c, std::ostream* os) { *os << c.name; }

class MethodCalls : public ReflectionTest, public ::testing::WithParamInterface<InvokeCase> {};

// Wraps a fixed argument in the form the table needs. The lambda keeps its own copy, since the
// parameter is gone by the time the test calls it. Arg({}) stands for a call without an argument.
auto Arg(engine::MethodArg a) {
    return [a](EngineTest&) { return a; };
}
auto CountIs(int n) {
    return [n](EngineTest&, const ReflProbe& p) { EXPECT_EQ(p.count, n); };
}

// The test sets count to 9 before each call, which explains the numbers: Bump gives 10, Reset and
// SetCount without an argument give 0, and a refused or unknown call leaves 9. Conversions run
// between int, bool and float only where the table accepts them; 2.5 is refused for an int
// parameter and is not cut to 2.
const InvokeCase kInvokeCases[] = {
    {"NoArgument", "Reset", Arg({}), true, CountIs(0)},
    {"NonVoidResultIsDropped", "Bump", Arg({}), true, CountIs(10)},
    {"Int", "SetCount", Arg(5), true, CountIs(5)},
    {"IntFromBool", "SetCount", Arg(true), true, CountIs(1)},
    {"IntLeftOutIsZero", "SetCount", Arg({}), true, CountIs(0)},
    {"IntFromFloatRefused", "SetCount", Arg(2.5f), false, CountIs(9)},
    {"IntFromStringRefused", "SetCount", Arg(std::string("5")), false, CountIs(9)},
    {"FloatFromInt", "SetSpeed", Arg(3), true, [](EngineTest&, const ReflProbe& p) { EXPECT_FLOAT_EQ(p.speed, 3); }},
    {"Float", "SetSpeed", Arg(1.5f), true, [](EngineTest&, const ReflProbe& p) { EXPECT_FLOAT_EQ(p.speed, 1.5f); }},
    {"BoolFromInt", "Arm", Arg(1), true, [](EngineTest&, const ReflProbe& p) { EXPECT_TRUE(p.armed); }},
    {"String", "Rename", Arg(std::string("Ramp 7")), true,
     [](EngineTest&, const ReflProbe& p) { EXPECT_EQ(p.title, "Ramp 7"); }},
    {"StringFromIntRefused", "Rename", Arg(7), false,
     [](EngineTest&, const ReflProbe& p) { EXPECT_EQ(p.title, ""); }},
    {"Object", "Aim", [](EngineTest& t) { return engine::MethodArg(Ref<SceneObject>(t.Find("Other"))); }, true,
     [](EngineTest& t, const ReflProbe& p) { EXPECT_EQ(p.target.Get(), t.Find("Other")); }},
    {"ObjectFromIntRefused", "Aim", Arg(1), false, [](EngineTest&, const ReflProbe& p) { EXPECT_FALSE(p.target); }},
    {"UnknownMethod", "Launch", Arg({}), false, CountIs(9)},
};

TEST_P(MethodCalls, InvokeByNameConvertsOrRefusesTheArgument) {
    const InvokeCase& c = GetParam();
    ReflProbe* probe = LoadHolder(Json::object());
    ASSERT_NE(probe, nullptr);
    // Any value other than the default 0 works as long as the table agrees; with 0, a Reset that
    // did nothing would look the same as one that ran.
    probe->count = 9;
    // Taken just before the call, so messages from loading the scene or from earlier tests cannot
    // satisfy or spoil the log check.
    const uint64_t mark = engine::Log::NextSequence();
    EXPECT_EQ(engine::TypeRegistry::Get().Invoke(*probe, c.method, c.arg(*this)), c.accepted);
    // Checks both directions: a refused call must log the method's name, and an accepted one must
    // not.
    EXPECT_EQ(engine::Log::ContainsSince(c.method, mark), !c.accepted);
    c.check(*this, *probe);
}

INSTANTIATE_TEST_SUITE_P(Cases, MethodCalls, ::testing::ValuesIn(kInvokeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// UI bindings ---------------------------------------------------------------------------------

Json ButtonScene(const Json& onClick, const Json& buttonExtra = Json::object()) {
    Json button = buttonExtra;
    button["type"] = "Button";
    button["onClick"] = onClick;
    return Json{{"objects",
                 {{{"name", "Canvas"},
                   {"children",
                    {{{"name", "Play"}, {"components", {button}}},
                     {{"name", "Panel"}, {"active", false}, {"components", {{{"type", "ReflProbe"}}}}},
                     {{"name", "Spare"}, {"components", {{{"type", "ReflProbe"}}}}}}}}}}};
}

TEST_F(ReflectionTest, ButtonClickRunsItsBindingsInOrderOnInactiveTargetsToo) {
    ASSERT_TRUE(world.Scenes().LoadSceneFromData("Start", ButtonScene(Json::parse(R"([
        {"target": {"ref": "Canvas/Panel"}, "call": "ReflProbe.SetCount", "arg": 3},
        {"target": {"ref": "Canvas/Panel"}, "call": "ReflProbe.Bump"},
        {"target": {"ref": "Canvas/Panel"}, "call": "ReflProbe.Rename", "arg": "go"},
        {"target": {"ref": "Canvas/Panel"}, "call": "ReflProbe.SetSpeed", "arg": 2},
        {"target": {"ref": "Canvas/Panel"}, "call": "ReflProbe.Aim", "arg": {"ref": "Canvas/Play"}}])"))));
    auto* button = Find("Canvas/Play")->GetComponent<engine::Button>();
    auto* panel = Find("Canvas/Panel")->GetComponent<ReflProbe>();
    ASSERT_TRUE(button->Click());
    // Only the listed order gives 4: SetCount(3) and then Bump. The other way round, Bump would
    // make 1 and SetCount would then leave 3.
    EXPECT_EQ(panel->count, 4);
    EXPECT_EQ(panel->title, "go");
    EXPECT_FLOAT_EQ(panel->speed, 2);
    // The argument was written as a reference in the data and must arrive as the live object, here
    // the button's own.
    EXPECT_EQ(panel->target.Get(), Find("Canvas/Play"));
}

TEST_F(ReflectionTest, ButtonThatCannotBeClickedRunsNothing) {
    const Json bump = Json::parse(R"([{"target": {"ref": "Canvas/Panel"}, "call": "ReflProbe.Bump"}])");
    // Each of the three obstacles is tried alone: first not interactable, then the component
    // disabled, then a parent inactive. The previous one is undone before the next is set, so
    // every refused click has a single cause.
    ASSERT_TRUE(world.Scenes().LoadSceneFromData("Start", ButtonScene(bump, {{"interactable", false}})));
    auto* panel = Find("Canvas/Panel")->GetComponent<ReflProbe>();
    auto* button = Find("Canvas/Play")->GetComponent<engine::Button>();
    EXPECT_FALSE(button->Click());
    button->interactable = true;
    button->SetEnabled(false);
    EXPECT_FALSE(button->Click());
    button->SetEnabled(true);
    Find("Canvas")->SetActive(false);
    EXPECT_FALSE(button->Click());
    // Checked after all three refusals, since a click could return false and still have run its
    // binding.
    EXPECT_EQ(panel->count, 0);
    Find("Canvas")->SetActive(true);
    // With everything restored the same binding runs, which shows that the refusals came from the
    // button's state and not from a broken binding.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(panel->count, 1);
}

TEST_F(ReflectionTest, BindingToAGoneTargetFailsAloneAndLogs) {
    ASSERT_TRUE(world.Scenes().LoadSceneFromData("Start", ButtonScene(Json::parse(R"([
        {"target": {"ref": "Canvas/Panel"}, "call": "ReflProbe.Bump"},
        {"target": {"ref": "Canvas/Spare"}, "call": "ReflProbe.Bump"},
        {"target": {"ref": "Canvas/Panel"}, "call": "ReflProbe.Bump"}])"))));
    // The scene must load with Spare present, because a reference to a missing object is a load
    // error. It is destroyed afterwards and a frame is run, so the click meets a binding whose
    // target has gone.
    world.Destroy(Find("Canvas/Spare"));
    world.RunFrame(1 / 60.0f);
    const uint64_t mark = engine::Log::NextSequence();
    // The click still counts as done although one of its bindings fails.
    EXPECT_TRUE(Find("Canvas/Play")->GetComponent<engine::Button>()->Click());
    EXPECT_TRUE(engine::Log::ContainsSince("no longer exists", mark));
    // The bindings before and after the broken one both ran, giving 2; stopping at the failure
    // would give 1.
    EXPECT_EQ(Find("Canvas/Panel")->GetComponent<ReflProbe>()->count, 2);
}

struct BindingRejectCase {
    const char* name;
    const char* binding;
    // Part of the expected message. No field is stored because the bad binding is at the same
    // index in every case.
    const char* message;
};
void PrintTo(const BindingRejectCase& c, std::ostream* os) { *os << c.name; }

class BindingRejects : public ReflectionTest, public ::testing::WithParamInterface<BindingRejectCase> {};

const BindingRejectCase kBindingRejectCases[] = {
    {"UnknownMethod", R"({"target": {"ref": "Canvas/Panel"}, "call": "ReflProbe.Launch"})",
     "ReflProbe has no method 'Launch'"},
    {"UnknownType", R"({"target": {"ref": "Canvas/Panel"}, "call": "Jetpack.Fly"})", "unknown component type 'Jetpack'"},
    {"CallWithoutType", R"({"target": {"ref": "Canvas/Panel"}, "call": "Bump"})", "\"Type.Method\""},
    {"WrongArgumentKind", R"({"target": {"ref": "Canvas/Panel"}, "call": "ReflProbe.SetCount", "arg": "three"})",
     "expected an integer"},
    {"ArgumentToAMethodWithout", R"({"target": {"ref": "Canvas/Panel"}, "call": "ReflProbe.Bump", "arg": 1})",
     "takes no argument"},
    {"TargetWithoutTheComponent", R"({"target": {"ref": "Canvas"}, "call": "ReflProbe.Bump"})",
     "'Canvas' has no ReflProbe"},
    {"DanglingTarget", R"({"target": {"ref": "Canvas/Pause"}, "call": "ReflProbe.Bump"})",
     "no object at path 'Canvas/Pause'"},
    {"NoTarget", R"({"call": "ReflProbe.Bump"})", "needs a \"target\""},
    {"UnknownKey", R"({"target": {"ref": "Canvas/Panel"}, "call": "ReflProbe.Bump", "when": "now"})",
     "unknown key 'when'"},
};

TEST_P(BindingRejects, ErrorNamesTheBinding) {
    engine::SceneBuilder builder(world.Resources());
    // The first binding is valid, with an explicit null target, so the error has to name index 1.
    // That also separates a null target, which loads, from the NoTarget case, where the key is
    // absent and the load fails.
    const Json onClick = Json::array({Json::parse(R"({"target": null, "call": "ReflProbe.Reset"})"),
                                      Json::parse(GetParam().binding)});
    try {
        builder.BuildScene(ButtonScene(onClick), "scenes/Start.json");
        FAIL() << "the load succeeded";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file, "scenes/Start.json");
        // The path is that of the object carrying the button, where the data has to be corrected,
        // and not that of the binding's target.
        EXPECT_EQ(e.objectPath, "Canvas/Play");
        EXPECT_EQ(e.field, "Button.onClick[1]");
        EXPECT_NE(e.message.find(GetParam().message), std::string::npos) << e.message;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BindingRejects, ::testing::ValuesIn(kBindingRejectCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace enginetest
