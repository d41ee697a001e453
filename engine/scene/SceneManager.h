#pragma once
#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/FieldCodec.h"

namespace engine {

class World;
class Scene;

// A scene file read and parsed, with every prefab it names loaded into the resource library.
struct ParsedScene {
    std::string name;
    int buildIndex = -1;
    std::string file;
    std::shared_ptr<const Json> document;
    std::string error; // empty when the parse succeeded
};

// A scene loading in the background. The file is read and parsed on a worker thread; the
// objects are built and switched in on the main thread at the end of a frame.
class AsyncSceneLoad {
public:
    const std::string& SceneName() const { return sceneName_; }
    float Progress() const { return progress_.load(); }
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    // Parsed, held back because activation is not allowed yet.
    bool IsWaitingForActivation() const { return parsed_ && !allowSceneActivation && !done_; }

    // While false, the parsed scene is held until it turns true.
    bool allowSceneActivation = true;
    // Main-thread callbacks: once the scene is parsed and held, and once it is active (or failed).
    std::function<void()> onReadyForActivation;
    std::function<void()> onCompleted;

    // Drops the load: it is never switched in and its callbacks are not called.
    void Cancel() { cancelled_ = true; }

private:
    friend class SceneManager;
    std::string sceneName_;
    std::atomic<float> progress_{0};
    std::future<ParsedScene> future_;
    std::optional<ParsedScene> result_;
    bool parsed_ = false;
    bool readyRaised_ = false;
    bool done_ = false;
    bool failed_ = false;
    bool cancelled_ = false;
};

// The game's scenes, their build indexes, and switching between them.
class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}
    ~SceneManager();

    void SetContentDirectory(std::filesystem::path dir) { contentDir_ = std::move(dir); }
    const std::filesystem::path& ContentDirectory() const { return contentDir_; }
    // Reads scenes/build.json: {"scenes": ["First", "Menu", ...]}; index = place in the list.
    bool LoadBuildList(std::string& error);
    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& BuildList() const { return buildList_; }
    int BuildIndexOf(const std::string& name) const;
    std::filesystem::path SceneFile(const std::string& name) const;

    // The engine's immediate load: the switch happens at the end of the current frame.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    // Switches right away; for start-up and tests, never from inside a frame's hooks.
    bool LoadSceneNow(const std::string& name);
    // The same for a scene already parsed (Parse may have run on a worker meanwhile).
    bool LoadSceneNow(const ParsedScene& parsed);
    // Switches to a scene built from data in memory (tests, generated scenes).
    bool LoadSceneFromData(const std::string& name, const Json& document);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex);

    // Headless runs do not follow the real clock, so a frame may take microseconds; with this
    // set, a background load is waited for at the first turn it could switch in, and a run
    // sees the same frames every time. The parse still runs on the worker thread.
    void SetWaitForBackgroundLoads(bool wait) { waitForBackgroundLoads_ = wait; }

    const std::string& ActiveSceneName() const;
    bool HasPendingSwitch() const { return pendingScene_.has_value() || !loads_.empty(); }

    // The frame's scene-switch turn: a pending immediate load, else a finished background load.
    void ProcessPendingSwitch();

    // Reads and parses a scene file and preloads its prefabs; safe on any thread.
    ParsedScene Parse(const std::string& name, std::atomic<float>* progress) const;

private:
    bool Activate(const ParsedScene& parsed);

    World& world_;
    std::filesystem::path contentDir_;
    std::vector<std::string> buildList_;
    std::optional<std::string> pendingScene_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> loads_;
    bool waitForBackgroundLoads_ = false;
};

} // namespace engine
