#include "loading/SceneLoader.h"

#include "log/Log.h"
#include "scene/SceneManager.h"

namespace platform {

using engine::World;

SceneLoader& SceneLoader::Instance() { return World::Current().Service<SceneLoader>(); }

void SceneLoader::LoadLevel(const std::string& sceneName, bool waitForActivation, const std::string& loadingSceneName) {
    engine::SceneManager& scenes = World::Current().Scenes();
    engine::Log::Info("Loading " + sceneName + " through " + loadingSceneName);
    waiting_ = false;
    if (load_) load_->Cancel(); // a newer load replaces one still in progress
    if (!loadingSceneName.empty()) scenes.LoadScene(loadingSceneName);
    load_ = scenes.LoadSceneAsync(sceneName);
    load_->allowSceneActivation = !waitForActivation;
    std::weak_ptr<engine::AsyncSceneLoad> weak = load_;
    load_->onReadyForActivation = [this, weak] {
        if (weak.lock() == load_) RaiseWaitingForActivation();
    };
    load_->onCompleted = [this, weak] {
        if (weak.lock() == load_) {
            load_.reset();
            waiting_ = false;
        }
    };
}

float SceneLoader::LoadProgress() const { return load_ ? load_->Progress() : 1.0f; }

void SceneLoader::ActivateLoadedScene() {
    if (!load_) {
        engine::Log::Warning("ActivateLoadedScene: no scene is waiting");
        return;
    }
    load_->allowSceneActivation = true;
}

int SceneLoader::SubscribeWaitingForActivation(Listener listener) {
    int id = nextSubscription_++;
    listeners_.emplace_back(id, listener);
    if (waiting_ && listener) listener();
    return id;
}

void SceneLoader::Unsubscribe(int subscription) {
    std::erase_if(listeners_, [subscription](auto& l) { return l.first == subscription; });
}

void SceneLoader::RaiseWaitingForActivation() {
    waiting_ = true;
    auto listeners = listeners_; // a listener may unsubscribe while being told
    for (auto& [id, listener] : listeners)
        if (listener) listener();
}

} // namespace platform
