#pragma once
// Shared by the animation tests: a content folder with an anim/ folder, a figure ("Figure" with
// "Hips" and "Hips/LegL" below it) carrying an Animator and an event probe, and clip builders.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/math/Quat.h"
#include "tests/engine/EngineTestKit.h"

namespace enginetest {

// Writes down every clip event it receives.
class AnimEventProbe : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    void Step() { calls.push_back("Step"); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void Weigh(float kg) { calls.push_back("Weigh " + std::to_string(kg)); }
};

// A clip holding Hips at x = `x` (one key, so no length).
inline Json HoldClip(float x) { return {{"tracks", {{"Hips", {{"position", {{0, {x, 0, 0}}}}}}}}}; }

// A clip moving Hips from x = 0 to x = 1 over one second.
inline Json SlideClip(bool loop) {
    return {{"loop", loop}, {"tracks", {{"Hips", {{"position", {{0, {0, 0, 0}}, {1, {1, 0, 0}}}}}}}}};
}

// A layer whose states are given as {name, clip} pairs, the first the default.
inline Json States(std::initializer_list<std::pair<const char*, Json>> states) {
    Json list = Json::array();
    for (const auto& [name, clip] : states) list.push_back({{"name", name}, {"clip", clip}});
    return list;
}

class Animation : public EngineTest {
public:
    ContentDir content;

    Animation() {
        content.Use(world);
        std::filesystem::create_directories(content.Root() / "anim");
    }

    // Writes a file into anim/; the world reads its files afresh after that.
    void WriteAnimFile(const std::string& file, const std::string& text) {
        std::ofstream(content.Root() / "anim" / file) << text;
        world.Service<engine::AnimationLibrary>().ClearCache();
    }

    // Loads a scene with the figure, its animator naming `controllerFile`.
    engine::Animator* SpawnFigure(const std::string& controllerFile = "test.controller.json", Json animatorExtra = {}) {
        Json animator = {{"type", "Animator"}, {"controller", controllerFile}};
        if (animatorExtra.is_object()) animator.update(animatorExtra);
        const Json scene = {{"objects",
                             {{{"name", "Figure"},
                               {"components", {animator, {{"type", "AnimEventProbe"}}}},
                               {"children", {{{"name", "Hips"}, {"children", {{{"name", "LegL"}}}}}}}}}}};
        if (!world.Scenes().LoadSceneFromData("Start", scene)) return nullptr;
        return Find("Figure")->GetComponent<engine::Animator>();
    }

    // Writes `controller` as test.controller.json and spawns the figure with it.
    engine::Animator* SpawnFigureWith(const Json& controller, Json animatorExtra = {}) {
        WriteAnimFile("test.controller.json", controller.dump());
        return SpawnFigure("test.controller.json", std::move(animatorExtra));
    }

    AnimEventProbe& Events() { return *Find("Figure")->GetComponent<AnimEventProbe>(); }
    float HipsX() { return Find("Figure/Hips")->LocalPosition().x; }

    // Runs `seconds` of frames `step` long (steps that add up exactly in binary).
    void Run(float seconds, float step = 0.125f) {
        for (float t = 0; t < seconds - 1e-6f; t += step) world.RunFrame(step);
    }
};

} // namespace enginetest
