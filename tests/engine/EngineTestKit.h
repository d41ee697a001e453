#pragma once
// Shared by the engine tests: a behaviour that writes every hook it receives to one log, actions
// a test hangs on particular hooks ("Door.OnCreated"), and a fixture owning the world.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"

namespace enginetest {

using engine::Json;

inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

class HookProbe;
using HookAction = std::function<void(HookProbe&)>;

// "Label.Hook" -> what to do when that hook runs (after it is logged).
inline std::map<std::string, HookAction>& HookActions() {
    static std::map<std::string, HookAction> actions;
    return actions;
}

// Hooks left out of the log; per-step physics lines would drown the ordering cases.
inline std::set<std::string>& MutedHooks() {
    static std::set<std::string> muted;
    return muted;
}

// Logs "Label.Hook" for every hook; the label defaults to the object's name. Registered (with
// `label` and `Ping`) in LifecycleTest.cpp so scene data can use it.
class HookProbe : public engine::Behaviour {
public:
    std::string label;

    std::string Label() const { return label.empty() ? Owner()->Name() : label; }
    void Ping() { Hit("Ping"); }

    void OnCreated() override { Hit("OnCreated"); }
    void OnActivated() override { Hit("OnActivated"); }
    void OnFirstFrame() override { Hit("OnFirstFrame"); }
    void OnFrame() override { Hit("OnFrame"); }
    void OnLateFrame() override { Hit("OnLateFrame"); }
    void OnPhysicsStep() override { Hit("OnPhysicsStep"); }
    void OnDeactivated() override { Hit("OnDeactivated"); }
    void OnDestroyed() override { Hit("OnDestroyed"); }

private:
    void Hit(const char* hook) {
        const std::string key = Label() + "." + hook;
        if (!MutedHooks().count(hook)) HookLog().push_back(key);
        auto it = HookActions().find(key);
        if (it == HookActions().end()) return;
        HookAction action = it->second; // the action may replace itself
        action(*this);
    }
};

inline Json Probe(const std::string& label = {}) {
    Json c = {{"type", "HookProbe"}};
    if (!label.empty()) c["label"] = label;
    return c;
}

// A content folder of its own for one test: scenes/<name>.json and prefabs/<name>.json.
class ContentDir {
public:
    ContentDir() {
        static int counter = 0;
        root_ = std::filesystem::path(::testing::TempDir()) /
                ("engine-content-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "prefabs");
    }
    ~ContentDir() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& Root() const { return root_; }
    void Scene(const std::string& name, const std::string& text) const { Write(root_ / "scenes" / (name + ".json"), text); }
    void Prefab(const std::string& name, const std::string& text) const { Write(root_ / "prefabs" / (name + ".json"), text); }
    // Points the world's scene manager and resource library here.
    void Use(engine::World& world) const {
        world.Scenes().SetContentDirectory(root_);
        world.Resources().SetContentDirectory(root_);
    }

private:
    static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }
    std::filesystem::path root_;
};

// Members are public so table cases written as free lambdas can use them.
class EngineTest : public ::testing::Test {
public:
    engine::World world;

    EngineTest() {
        HookLog().clear();
        HookActions().clear();
        MutedHooks() = {"OnPhysicsStep"};
        world.Scenes().SetBuildList({"Start", "Garage", "Track", "Broken"});
    }
    // Actions capture the test's locals; none may outlive it into the world's teardown.
    void TearDown() override { HookActions().clear(); }

    void On(const std::string& key, HookAction action) { HookActions()[key] = std::move(action); }

    // Runs one frame, marking its start in the log with "|".
    void Frame(float seconds = 1.0f / 60.0f) {
        HookLog().push_back("|");
        world.RunFrame(seconds);
    }
    void Frames(int n, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.RunFrame(seconds);
    }

    std::vector<std::string> TakeLog() { return std::exchange(HookLog(), {}); }

    bool Load(const std::string& scene, const std::string& json) {
        return world.Scenes().LoadSceneFromData(scene, Json::parse(json));
    }

    engine::SceneObject* Find(const std::string& path) { return world.FindByPath(path); }

    // An active root (or child) object carrying a probe; OnCreated/OnActivated run here.
    HookProbe* SpawnProbe(const std::string& name, engine::SceneObject* parent = nullptr) {
        return world.CreateObject(name, parent)->AddComponent<HookProbe>();
    }
};

} // namespace enginetest
