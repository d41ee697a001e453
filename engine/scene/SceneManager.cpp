/*
 * Turns scene names into active scenes in two stages: Parse reads the JSON and preloads the
 * prefabs it names, then Activate builds the objects and swaps the scene into the world. Parse
 * only fills its result and may run on a worker, while Activate changes the world. LoadScene and
 * LoadSceneAsync merely queue requests in pendingScene_ and loads_, which ProcessPendingSwitch
 * serves later, the immediate request first. LoadSceneNow and LoadSceneFromData skip the queue.
 */
#include "engine/scene/SceneManager.h"

#include <set>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/ContentJson.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {
namespace {

// Visits the whole tree, so a "prefab" string counts at whatever depth it appears, including
// inside children and component lists. Collecting a name too many costs just an extra prefab load.
void CollectPrefabNames(const Json& j, std::set<std::string>& names) {
    if (j.is_object()) {
        auto it = j.find("prefab");
        if (it != j.end() && it->is_string()) names.insert(it->get<std::string>());
        for (const auto& item : j) CollectPrefabNames(item, names);
    } else if (j.is_array()) {
        for (const auto& item : j) CollectPrefabNames(item, names);
    }
}

} // namespace

// The workers use this manager and write progress into their load. Destroying loads_ would not
// wait for a load whose handle a caller still holds, so the wait is explicit.
SceneManager::~SceneManager() {
    for (auto& load : loads_)
        if (load->future_.valid()) load->future_.wait();
}

bool SceneManager::LoadBuildList(std::string& error) {
    Json doc;
    const auto file = contentDir_ / "scenes" / "build.json";
    if (!ReadContentJson(file, doc, error)) return false;
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        error = file.string() + ": expected {\"scenes\": [names]}";
        return false;
    }
    std::vector<std::string> names;
    for (const Json& n : doc["scenes"]) {
        if (!n.is_string() || !IsSafeResourceName(n.get<std::string>())) {
            error = file.string() + ": every scene name must be a plain string";
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    // Replaced only after the whole list has passed, so a failed read keeps the previous list.
    buildList_ = std::move(names);
    return true;
}

// Returns the first match if a name is listed twice, and -1 if it is not listed.
int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return int(i);
    return -1;
}

std::filesystem::path SceneManager::SceneFile(const std::string& name) const {
    return contentDir_ / "scenes" / (name + ".json");
}

const std::string& SceneManager::ActiveSceneName() const { return world_.ActiveScene().Name(); }

// Only records the name, so a second call before the switch replaces the first.
void SceneManager::LoadScene(const std::string& name) { pendingScene_ = name; }

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || size_t(buildIndex) >= buildList_.size()) {
        Log::Error("No scene has build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(buildList_[size_t(buildIndex)]);
}

ParsedScene SceneManager::Parse(const std::string& name, std::atomic<float>* progress) const {
    ParsedScene parsed;
    parsed.name = name;
    parsed.buildIndex = BuildIndexOf(name);
    parsed.file = SceneFile(name).string();
    auto report = [progress](float p) {
        if (progress) progress->store(p);
    };
    // Checked before any file is opened, because the name becomes part of a path.
    if (!IsSafeResourceName(name)) {
        parsed.error = "'" + name + "' is not a valid scene name";
        return parsed;
    }
    if (parsed.buildIndex < 0) {
        parsed.error = "scene '" + name + "' is not in the game's scene list";
        return parsed;
    }
    auto doc = std::make_shared<Json>();
    if (!ReadContentJson(parsed.file, *doc, parsed.error)) return parsed;
    report(0.5f);
    std::set<std::string> prefabs;
    CollectPrefabNames(*doc, prefabs);
    // Nested prefabs name more prefabs; keep loading until no new name turns up.
    std::set<std::string> loaded;
    size_t done = 0;
    // Each pass walks a copy of the set, and names found meanwhile wait for the next pass. If the
    // scene names A and A names B, pass one loads A (progress 0.5 + 0.4 * 1/2 = 0.7) and pass two
    // loads B (0.9). Since a name is loaded once, prefabs that name each other still end the loop.
    while (loaded.size() < prefabs.size()) {
        for (const std::string& prefab : std::set<std::string>(prefabs)) {
            if (!loaded.insert(prefab).second) continue;
            std::string error;
            if (auto data = world_.Resources().LoadPrefab(prefab, error)) CollectPrefabNames(*data, prefabs);
            // A missing prefab is reported by the builder, with the object that names it.
            ++done;
            report(0.5f + 0.4f * float(done) / float(std::max<size_t>(prefabs.size(), 1)));
        }
    }
    report(0.9f);
    parsed.document = std::move(doc);
    return parsed;
}

// Builds into a separate Scene and replaces the active one last, so a parse error or a LoadError
// leaves the current scene running.
bool SceneManager::Activate(const ParsedScene& parsed) {
    if (!parsed.error.empty()) {
        Log::Error("Scene '" + parsed.name + "' could not be loaded: " + parsed.error);
        return false;
    }
    auto scene = std::make_unique<Scene>(parsed.name, parsed.buildIndex);
    try {
        SceneBuilder builder(world_.Resources());
        auto roots = builder.BuildScene(*parsed.document, parsed.file);
        for (auto& root : roots) scene->AdoptRoot(std::move(root), scene->Roots().size());
    } catch (const LoadError& e) {
        Log::Error("Scene '" + parsed.name + "' could not be loaded: " + e.what());
        return false;
    }
    world_.ReplaceActiveScene(std::move(scene));
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) { return Activate(Parse(name, nullptr)); }

bool SceneManager::LoadSceneNow(const ParsedScene& parsed) { return Activate(parsed); }

// Bypasses Parse, so the name need not be in the build list (the index is then -1) and no prefabs
// are preloaded.
bool SceneManager::LoadSceneFromData(const std::string& name, const Json& document) {
    ParsedScene parsed;
    parsed.name = name;
    parsed.buildIndex = BuildIndexOf(name);
    parsed.file = name + " (generated)";
    parsed.document = std::make_shared<const Json>(document);
    return Activate(parsed);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->sceneName_ = name;
    // The async policy matters: a deferred task would never report ready to the zero-second polls
    // below. The progress pointer stays valid because loads_ holds the load until its worker has
    // finished, even if the caller drops the handle.
    load->future_ = std::async(std::launch::async, [this, name, progress = &load->progress_] { return Parse(name, progress); });
    loads_.push_back(load);
    return load;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || size_t(buildIndex) >= buildList_.size()) {
        Log::Error("No scene has build index " + std::to_string(buildIndex));
        // This load never enters loads_, so its callbacks do not run; the caller sees it done and
        // failed at once.
        auto failed = std::make_shared<AsyncSceneLoad>();
        failed->done_ = failed->failed_ = true;
        return failed;
    }
    return LoadSceneAsync(buildList_[size_t(buildIndex)]);
}

void SceneManager::ProcessPendingSwitch() {
    if (pendingScene_) {
        std::string name = std::move(*pendingScene_);
        // Cleared before loading, so a LoadScene call made during the switch is kept for the next
        // turn.
        pendingScene_.reset();
        LoadSceneNow(name);
        return; // a background load waits at least one frame in the scene just loaded
    }
    for (size_t i = 0; i < loads_.size(); ++i) {
        // This copy keeps the load alive after it is erased from loads_, while its callbacks run.
        std::shared_ptr<AsyncSceneLoad> load = loads_[i];
        // The i-- in the erase makes the loop revisit the same slot; at index 0 it wraps around
        // and ++i brings it back to 0.
        if (load->cancelled_) {
            // The worker still owns the parse; drop the load once it has finished.
            if (!load->future_.valid() || load->future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                loads_.erase(loads_.begin() + long(i--));
            continue;
        }
        if (!load->parsed_ && load->future_.valid() &&
            (waitForBackgroundLoads_ ||
             load->future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
            // A future gives its result only once, which is why parsed_ guards this. With
            // waitForBackgroundLoads_ set, get() blocks until the worker is done.
            load->result_ = load->future_.get();
            load->parsed_ = true;
        }
        if (!load->parsed_) continue;
        // If the active scene started at frame 40, a turn at frame 40 holds back and one at frame
        // 41 may go on.
        const bool sceneHadAFrame = world_.time().frameCount > world_.ActiveSceneStartFrame();
        // A failed parse is not held, so its failure is reported even while activation is
        // disallowed.
        if (!load->allowSceneActivation && load->result_->error.empty()) {
            if (!load->readyRaised_ && sceneHadAFrame) {
                load->readyRaised_ = true;
                // If the callback allows activation, the switch still waits for the next turn
                // because of the continue.
                if (load->onReadyForActivation) load->onReadyForActivation();
            }
            continue;
        }
        if (!sceneHadAFrame) continue;
        // Removed before activation, so HasPendingSwitch no longer counts this load when
        // onCompleted runs.
        loads_.erase(loads_.begin() + long(i));
        const bool ok = Activate(*load->result_);
        load->failed_ = !ok;
        load->done_ = true;
        if (ok) load->progress_.store(1.0f);
        if (load->onCompleted) load->onCompleted();
        return; // one switch per frame
    }
}

} // namespace engine
