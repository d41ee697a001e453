// Content files that try to break the loader: numbers no double holds, nesting deep enough to
// overflow the stack, prefabs that multiply into millions of objects. Each load fails with an
// error naming the file, and the running scene carries on.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/log/Log.h"
#include "tests/engine/EngineTestKit.h"

namespace enginetest {

// A field whose reader leaves the checks to the JSON library, as a hastily written one might.
struct GearRatio {
    float ratio = 1;
};
} // namespace enginetest

// An explicit specialisation has to be declared in a namespace enclosing the template and before
// its first use, so enginetest is closed around it and it stands above ListProbe's registration.
template <>
struct engine::FieldCodec<enginetest::GearRatio> {
    static constexpr const char* kName = "gear ratio";
    // Both faults surface as JSON library exceptions: at() throws when the key is missing and
    // get<float>() when the value isn't a number. The loader has to turn them into its own error
    // with the file and field.
    static void Read(const Json& j, enginetest::GearRatio& out, const LoadContext&) { out.ratio = j.at("ratio").get<float>(); }
    static Json Write(const enginetest::GearRatio& g) { return {{"ratio", g.ratio}}; }
};

namespace enginetest {

// A component with a list field, for prefabs that read long lists, and a careless field.
class ListProbe : public engine::Behaviour {
public:
    std::vector<float> values;
    GearRatio gear;
};
REFLECT_TYPE(ListProbe) {
    FIELD(values);
    FIELD(gear);
}

namespace {

// Nested(3) gives "[[[]]]", which is well-formed JSON. Placed inside a file's outer object it sits
// one level deeper, so Nested(511) reaches level 512.
std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

// Starts each test with the scene "Start" running and one probe in it, Keeper, as the witness that
// a failed load of "Track" left everything in place.
class HostileContentTest : public EngineTest {
public:
    ContentDir content;

    HostileContentTest() {
        content.Use(world);
        content.Scene("Start", R"({"objects": [{"name": "Keeper", "components": [{"type": "HookProbe"}]}]})");
        // EXPECT and not ASSERT, because gtest's fatal assertions return from the function and
        // can't be used in a constructor.
        EXPECT_TRUE(world.Scenes().LoadSceneNow("Start"));
        // Gets Keeper's OnFirstFrame out of the way; with the log emptied afterwards, a test sees
        // just the hooks its own steps cause.
        world.RunFrame(1 / 60.0f);
        TakeLog();
    }
    // Loads "Track" and expects it to fail with a log line holding each of `logged`.
    void ExpectTrackFails(std::vector<std::string> logged) {
        // Taken before the load so that a matching line from an earlier failure in the same test
        // doesn't count.
        const uint64_t mark = engine::Log::NextSequence();
        EXPECT_FALSE(world.Scenes().LoadSceneNow("Track"));
        for (const std::string& text : logged) EXPECT_TRUE(engine::Log::ContainsSince(text, mark)) << text;
        EXPECT_EQ(world.Scenes().ActiveSceneName(), "Start");
        EXPECT_NE(Find("Keeper"), nullptr);
    }
};

// What a hostile file holds, put in turn in a scene, in a prefab the scene uses, and in the
// scene list; a key starting with "_" is a comment nothing reads.
struct HostileValue {
    // Becomes the last part of the gtest name, so it must be unique in the table and hold nothing
    // but letters, digits and underscores.
    const char* name;
    // Raw JSON text, spliced unparsed into the files; a parsed Json couldn't carry a number such
    // as 1e999.
    std::string value;
    const char* message;
};
// Keeps gtest from printing the value as well, which for Nested(60000) is 120,000 brackets.
void PrintTo(const HostileValue& c, std::ostream* os) { *os << c.name; }

class HostileValues : public HostileContentTest, public ::testing::WithParamInterface<HostileValue> {};

// The last entry is the boundary: 512 arrays inside the file's object make 513 levels, one past
// the limit.
const HostileValue kHostileValues[] = {
    {"NumberPastADouble", "1e999", "number overflow"},
    {"NegativeNumberPastADouble", "-1e400", "number overflow"},
    {"NestingPastTheLimit", Nested(60000), "nested more than 512 levels deep"},
    {"NestingJustPastTheLimit", Nested(512), "nested more than 512 levels deep"},
};

// Since nothing reads "_note", each failure has to come from parsing the file and not from a
// field's own checks.
TEST_P(HostileValues, FailTheLoadNamingTheFile) {
    const HostileValue& c = GetParam();
    {
        SCOPED_TRACE("in the scene");
        content.Scene("Track", R"({"_note": )" + c.value + R"(, "objects": [{"name": "Ramp"}]})");
        ExpectTrackFails({"Track.json", c.message});
    }
    {
        SCOPED_TRACE("in a prefab");
        content.Prefab("Cone", R"({"name": "Cone", "_note": )" + c.value + "}");
        // The scene file itself is well-formed here, so the error must name the prefab's file.
        content.Scene("Track", R"({"objects": [{"prefab": "Cone"}]})");
        ExpectTrackFails({"Cone.json", c.message});
        // A fresh mark makes Instantiate log its own error; the line left by the scene load just
        // above would otherwise satisfy the check.
        const uint64_t mark = engine::Log::NextSequence();
        EXPECT_EQ(world.Resources().Instantiate("Cone"), nullptr);
        EXPECT_TRUE(engine::Log::ContainsSince("Cone.json", mark));
    }
    {
        SCOPED_TRACE("in the scene list");
        content.Scene("build", R"({"_note": )" + c.value + R"(, "scenes": ["Start", "Track"]})");
        // LoadBuildList hands its error back through this string, so the checks read it and not
        // the log.
        std::string error;
        EXPECT_FALSE(world.Scenes().LoadBuildList(error));
        EXPECT_NE(error.find("build.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // After all the failures Keeper gets an ordinary frame, with no second OnFirstFrame and no
    // teardown hooks.
    Frame();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"|", "Keeper.OnFrame", "Keeper.OnLateFrame"}));
}

// The generator puts the case name into the test name in place of an index, as in
// Cases/HostileValues.FailTheLoadNamingTheFile/NumberPastADouble.
INSTANTIATE_TEST_SUITE_P(Cases, HostileValues, ::testing::ValuesIn(kHostileValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileContentTest, AnyJsonFaultOfAFieldReaderIsALoadErrorNamingTheField) {
    // The first ListProbe is good and the second has text for a number, so the fault comes after
    // part of the object has been read. The error gives the path from the prefab's root,
    // 'Gearbox/Shaft'.
    content.Prefab("Gearbox", R"({"name": "Gearbox", "children": [{"name": "Shaft", "components": [
        {"type": "ListProbe", "gear": {"ratio": 2.5}}, {"type": "ListProbe", "gear": {"ratio": "high"}}]}]})");
    content.Scene("Track", R"({"objects": [{"name": "Ramp"}, {"prefab": "Gearbox"}]})");
    ExpectTrackFails({"Gearbox.json: object 'Gearbox/Shaft': field 'ListProbe.gear'", "type must be number"});
    content.Prefab("Gearbox", R"({"name": "Gearbox", "components": [{"type": "ListProbe", "gear": {}}]})");
    // The prefab has been loaded once already; dropping the cache makes the next load read the
    // rewritten file.
    world.Resources().ClearCache();
    ExpectTrackFails({"Gearbox.json: object 'Gearbox': field 'ListProbe.gear'", "key 'ratio' not found"});
}

TEST_F(HostileContentTest, NestingUpToTheLimitStillLoads) {
    // 511 arrays plus the file's object make exactly 512 levels. Together with
    // NestingJustPastTheLimit this fixes the limit from both sides.
    content.Scene("Track", R"({"_note": )" + Nested(511) + R"(, "objects": [{"name": "Ramp"}]})");
    EXPECT_TRUE(world.Scenes().LoadSceneNow("Track"));
    EXPECT_NE(Find("Ramp"), nullptr);
}

// Eight small prefabs, each holding ten of the next: a scene naming the first would build
// eleven million objects.
void WriteMultiplyingPrefabs(const ContentDir& content) {
    // Level n stands for 10^(n-1) objects, so the whole tree has 1 + 10 + ... + 10,000,000 =
    // 11,111,111. P8 has no children and ends the chain.
    for (int level = 1; level <= 8; ++level) {
        std::string text = R"({"name": "P)" + std::to_string(level) + R"(", "components": [{"type": "HookProbe"}])";
        if (level < 8) {
            text += R"(, "children": [)";
            for (int i = 0; i < 10; ++i) text += std::string(i ? ", " : "") + R"({"prefab": "P)" + std::to_string(level + 1) + "\"}";
            text += "]";
        }
        content.Prefab("P" + std::to_string(level), text + "}");
    }
}

TEST_F(HostileContentTest, PrefabsMultiplyingIntoMillionsOfObjectsFailTheLoad) {
    WriteMultiplyingPrefabs(content);
    content.Scene("Track", R"({"objects": [{"name": "Ramp"}, {"prefab": "P1"}]})");
    // One P3 with everything below it is already 111,111 objects, so two of the ten P3 trees under
    // a single P2 pass the limit.
    ExpectTrackFails({"Scene 'Track'", "P8.json", "more than 200000 objects"});
    const uint64_t mark = engine::Log::NextSequence();
    EXPECT_EQ(world.Resources().Instantiate("P1"), nullptr);
    EXPECT_TRUE(engine::Log::ContainsSince("more than 200000 objects", mark));
    // Covers both the load and the Instantiate: hooks may run once a tree is complete, and neither
    // tree got that far.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{}) << "a hook of the half-built tree ran";
}

TEST_F(HostileContentTest, PrefabsMultiplyingLongListsFailTheLoad) {
    std::string list = "0";
    for (int i = 1; i < 1000; ++i) list += ", " + std::to_string(i);
    world.Resources().AddPrefab("Leaf", Json::parse(R"({"name": "Leaf", "components": [{"type": "ListProbe", "values": [)" +
                                                    list + "]}]}"));
    // Leaf holds 1000 values and Branch uses it 20 times, which makes 20,000 values built from a
    // list stored once. The limit has to count each copy.
    Json children = Json::array();
    for (int i = 0; i < 20; ++i) children.push_back({{"prefab", "Leaf"}});
    world.Resources().AddPrefab("Branch", {{"name", "Branch"}, {"children", children}});

    engine::SceneBuilder builder(world.Resources(), {1000, 15000});
    try {
        builder.BuildPrefab("Branch");
        // ADD_FAILURE doesn't end the test, so the roomier builder below is still tried.
        ADD_FAILURE() << "the load succeeded";
    } catch (const engine::LoadError& e) {
        EXPECT_NE(e.message.find("more than 15000 values"), std::string::npos) << e.message;
    }
    // 20,000 values fit within 25,000, which shows that the prefab is sound and that the limit
    // alone stopped the first build.
    engine::SceneBuilder roomy(world.Resources(), {1000, 25000});
    EXPECT_EQ(roomy.BuildPrefab("Branch")->ChildCount(), 20u);
}

// A few bytes of description can paint a large texture or build a large mesh; a load may
// only make so much of them.
struct GeneratedCase {
    const char* name;
    // Takes the object's index so that no two objects ask for the same data; shared textures or
    // meshes might be made once and stay within the allowance.
    std::function<Json(int)> component; // the i-th object's
    const char* message;
};
// Without this gtest would show a failing case as raw bytes, since it can't print the
// std::function.
void PrintTo(const GeneratedCase& c, std::ostream* os) { *os << c.name; }

class GeneratedData : public HostileContentTest, public ::testing::WithParamInterface<GeneratedCase> {};

const GeneratedCase kGeneratedCases[] = {
    {"DistinctTextures",
     [](int i) {
         char colour[8];
         // Eight characters hold '#', six hex digits and the terminator. Index 0 gives #000000 and
         // index 39 gives #000027.
         std::snprintf(colour, sizeof colour, "#%06X", i);
         return Json::parse(std::string(R"({"type": "MeshRenderer", "materials": [{"texture":
             {"pattern": "checker", "colors": ["#FFFFFF", ")") + colour + R"("], "size": 256}}]})");
     },
     "too much texture data"},
    {"DistinctMeshes",
     [](int i) {
         // Segment counts run from 256 down to 217 over the 40 objects, so each mesh differs from
         // the others.
         Json part = {{"shape", "cylinder"}, {"segments", 256 - i}};
         return Json{{"type", "MeshRenderer"}, {"mesh", {{"parts", Json::array({part, part, part, part})}}}};
     },
     "too much mesh data"},
};

TEST_P(GeneratedData, PastTheLoadsAllowanceFailTheLoad) {
    Json objects = Json::array();
    for (int i = 0; i < 40; ++i)
        objects.push_back({{"name", "Thing" + std::to_string(i)}, {"components", {GetParam().component(i)}}});
    const Json scene = {{"objects", objects}};
    engine::SceneBuildLimits limits;
    // 4 MiB. At four bytes a pixel one 256 x 256 texture is 256 KiB, so 40 of them come to 10 MiB:
    // past this allowance and within the 64 MiB used below.
    limits.generatedBytes = 4 << 20;
    engine::SceneBuilder builder(world.Resources(), limits);
    try {
        // The scene is passed as JSON and the path serves as its name, which LoadError must carry
        // back in `file`.
        builder.BuildScene(scene, "scenes/Track.json");
        ADD_FAILURE() << "the load succeeded";
    } catch (const engine::LoadError& e) {
        EXPECT_EQ(e.file, "scenes/Track.json");
        EXPECT_NE(e.message.find(GetParam().message), std::string::npos) << e.message;
    }
    // The same scene must build under the larger allowance, otherwise the failure above could have
    // had another cause.
    limits.generatedBytes = 64 << 20;
    engine::SceneBuilder roomy(world.Resources(), limits);
    EXPECT_EQ(roomy.BuildScene(scene, "scenes/Track.json").size(), 40u);
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratedData, ::testing::ValuesIn(kGeneratedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace enginetest
