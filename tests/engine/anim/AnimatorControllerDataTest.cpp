/*
 * Runs controller JSON through ReadAnimatorController and checks both what comes out and what is
 * refused. Read parses the text and hands it over with a fixed file name and the Clips callback,
 * which stands in for clip files on disk. The first test takes one well-formed controller and
 * follows names, indices, defaults and the merged bone list into the result. The second feeds a
 * table of faulty controllers and looks for the file name and the place of the fault in the
 * AnimationDataError thrown.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationJson.h"

namespace {

using engine::Json;

// Clip files: "hold.clip.json" exists, every other name does not.
std::shared_ptr<const engine::AnimationClip> Clips(const std::string& file, std::string& error) {
    // A null return with the error text filled in is how a clip source says it has no such file.
    // The text comes back with a place in front: for "gone.clip.json" the table below expects
    // "layers[0].states[0].clip: no animation file anim/gone.clip.json".
    if (file != "hold.clip.json") {
        error = "no animation file anim/" + file;
        return nullptr;
    }
    return engine::ReadAnimationClip(Json::parse(R"({"tracks": {"Hips": {"position": [[0, [0, 1, 0]]]}}})"), file);
}

// Json::parse throws its own exception type on malformed text, so what is passed here has to be
// valid JSON; only then does a refusal come from the controller reader.
std::shared_ptr<engine::AnimatorController> Read(const std::string& text) {
    return engine::ReadAnimatorController(Json::parse(text), "test.controller.json", Clips);
}

TEST(AnimatorControllerData, ReadsStatesTransitionsAndBones) {
    // The default state is the second one and Idle's transition points forward to it, so names
    // have to be resolved after the whole state list is known. One "to" uses the full path "Base
    // Layer.Run", the other the bare "Idle", and the layer has no name of its own, so "Base Layer"
    // must come from the reader.
    const auto c = Read(R"({
        "parameters": [{"name": "Speed", "type": "float", "default": 1.5}, {"name": "Jump", "type": "trigger"}],
        "layers": [{"defaultState": "Run", "states": [
            {"name": "Idle", "clip": "hold.clip.json",
             "transitions": [{"to": "Base Layer.Run", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 2}]}]},
            {"name": "Run", "clip": {"tracks": {"Arm": {"rotation": [[0, [10, 0, 0]]]}, "Hips": {"scale": [[0, [1, 1, 1]]]}}}}],
          "anyState": [{"to": "Idle", "duration": 0.1, "exitTime": 0.5, "conditions": [{"parameter": "Jump"}]}]}]})");
    ASSERT_EQ(c->layers.size(), 1u);
    const engine::AnimatorLayer& layer = c->layers[0];
    EXPECT_EQ(layer.name, "Base Layer");
    // States are held by index, not by name: "Run" is the second in the list, hence 1.
    EXPECT_EQ(layer.defaultState, 1);
    EXPECT_EQ(layer.states[1].fullPath, "Base Layer.Run");
    EXPECT_EQ(layer.states[0].transitions[0].destination, 1);
    EXPECT_EQ(layer.states[0].transitions[0].duration, 0.25f) << "the default cross-fade";
    const engine::AnimatorTransition& any = layer.anyState[0];
    EXPECT_EQ(any.conditions[0].mode, engine::ConditionMode::Trigger) << "a trigger's mode goes without saying";
    // The JSON has no flag for this: giving an "exitTime" is what turns it on.
    EXPECT_TRUE(any.hasExitTime);
    EXPECT_EQ(c->parameters[0].defaultValue, 1.5f);
    // Both clips' bones in one list, with the channels any clip sets.
    ASSERT_EQ(c->bonePaths, (std::vector<std::string>{"Hips", "Arm"}));
    // Idle's clip sets the position of Hips and Run's clip its scale, so the merged entry carries
    // both bits.
    EXPECT_EQ(c->boneChannels[0], engine::kChannelPosition | engine::kChannelScale);
    EXPECT_EQ(c->boneChannels[1], engine::kChannelRotation);
    // A clip's bones are indices into the controller's bonePaths. Run's clip has Arm first and
    // Hips second, while the shared list has Hips at 0 (met first, in Idle) and Arm at 1, which
    // gives {1, 0}.
    EXPECT_EQ(layer.states[1].motion.points[0].clip.bones, (std::vector<int>{1, 0}));
}

// Each fault is refused with the file and the place in it.
TEST(AnimatorControllerData, RefusesFaultsNamingWhereTheyAre) {
    // Placed twice in one layer further down, this gives two states of the same name; the second
    // is the one reported.
    const std::string state = R"({"name": "Idle", "clip": "hold.clip.json"})";
    // Each pair is a controller and a part of the message it must cause. A row should hold just
    // one fault, since the reader throws once and another fault met earlier would hide the one
    // meant.
    const std::pair<std::string, std::string> cases[] = {
        {R"([])", "expected an object"},
        {R"({"layers": []})", "at least one layer"},
        {R"({"layers": [{"states": []}], "extra": 1})", "unknown key 'extra'"},
        {R"({"layers": [{"states": [{"name": "Idle", "clip": "gone.clip.json"}]}]})", "layers[0].states[0].clip: no animation file anim/gone.clip.json"},
        {R"({"layers": [{"states": [)" + state + "," + state + "]}]}", "layers[0].states[1].name: a second state named 'Idle'"},
        {R"({"layers": [{"states": [{"name": "Idle", "transitions": [{"to": "Idle"}]}]}]})", "no condition and no exit time"},
        {R"({"layers": [{"states": [{"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "true"}]}]}]}]})",
         "conditions[0].parameter: no parameter named 'Speed'"},
        {R"({"parameters": [{"name": "Speed", "type": "float"}],
             "layers": [{"states": [{"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "true"}]}]}]}]})",
         "mode 'true' does not fit"},
        {R"({"parameters": [{"name": "Speed", "type": "float"}],
             "layers": [{"states": [{"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "greater"}]}]}]}]})",
         "needs a \"threshold\""},
        {R"({"parameters": [{"name": "Speed", "type": "number"}], "layers": [{"states": [{"name": "Idle"}]}]})", "unknown type 'number'"},
        {R"({"layers": [{"states": [{"name": "Idle", "clip": {"tracks": {"Hips": {"position": [[1, [0, 0, 0]], [0.5, [0, 0, 0]]]}}}}]}]})",
         "keys must be in time order"},
        {R"({"layers": [{"states": [{"name": "Idle", "clip": {"length": 0.5, "tracks": {"Hips": {"position": [[1, [0, 0, 0]]]}}}}]}]})",
         "past the clip's length"},
        {R"({"layers": [{"states": [{"name": "Idle", "clip": {"tracks": {"Hips": {"rotation": [[0, [0, 0, 0, 0]]]}}}}]}]})",
         "rotation[0]: a quaternion of length zero"},
        {R"({"layers": [{"states": [{"name": "Idle", "clip": {"events": [{"time": 0, "call": "Step", "arg": [1]}]}}]}]})",
         "events[0].arg: an event's argument is a string"},
        {R"({"parameters": [{"name": "On", "type": "bool"}],
             "layers": [{"states": [{"name": "Idle", "blend": {"parameter": "On", "motions": [{"clip": "hold.clip.json", "threshold": 0}]}}]}]})",
         "a blend follows a float parameter"},
        {R"({"layers": [{"states": [{"name": 7}]}]})", "layers[0].states[0].name: expected a name, found an integer"},
    };
    // Each row must throw. Coming back from Read counts as a failure, but the loop goes on, so one
    // run shows every row that goes wrong. An exception of another type is not caught here and
    // ends the test.
    for (const auto& [text, message] : cases) {
        try {
            Read(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const engine::AnimationDataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("test.controller.json: "), std::string::npos) << what;
            EXPECT_NE(what.find(message), std::string::npos) << what;
        }
    }
}

} // namespace
