/*
 * Runs one background scene load at a time and decides when its scene may take over. LoadLevel
 * sets the holds and starts the load; OnFrameEnd lifts the minimum-time hold, while a hold by the
 * game or the loading screen lasts until ActivateLoadedScene. The callbacks on the load compare it
 * with load_, so a replaced load can't disturb its successor's state.
 */
#include "platform/loading/SceneLoader.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

namespace platform {

using engine::World;

SceneLoader& SceneLoader::Instance() { return World::Current().Service<SceneLoader>(); }

void SceneLoader::LoadLevel(const std::string& sceneName, bool waitForActivation, const std::string& loadingSceneName) {
    engine::SceneManager& scenes = World::Current().Scenes();
    engine::Log::Info("Loading " + sceneName + " through " + loadingSceneName);
    waiting_ = false;
    heldByScreen_ = false; // the new loading screen says again, as it is created
    if (load_) load_->Cancel(); // a newer load replaces one still in progress
    if (!loadingSceneName.empty()) scenes.LoadScene(loadingSceneName);
    load_ = scenes.LoadSceneAsync(sceneName);
    // A held load waits for the game's word; a plain one behind a loading screen waits out
    // the screen's minimum time (OnFrameEnd lets it go).
    heldForScreen_ = !waitForActivation && !loadingSceneName.empty() && minimumShowSeconds > 0;
    shownSinceSeconds_ = World::Current().time().unscaledTime;
    // The screen's hold is read here because a loading screen created by the LoadScene above may
    // have called HoldForLoadingScreen before load_ named this load.
    load_->allowSceneActivation = !waitForActivation && !heldForScreen_ && !heldByScreen_;
    // Held weakly, so the load doesn't own itself through its own callbacks.
    std::weak_ptr<engine::AsyncSceneLoad> weak = load_;
    load_->onReadyForActivation = [this, weak, waitForActivation] {
        if (weak.lock() == load_ && waitForActivation) RaiseWaitingForActivation();
    };
    load_->onCompleted = [this, weak] {
        if (weak.lock() == load_) {
            load_.reset();
            waiting_ = false;
            heldForScreen_ = false;
            heldByScreen_ = false;
        }
    };
}

float SceneLoader::ShownFraction() const {
    if (!heldForScreen_) return 1.0f;
    const double shown = World::Current().time().unscaledTime - shownSinceSeconds_;
    // With a minimum of 0.5 s, 0.2 s on screen gives 0.4. The division is reached only when the
    // minimum is above zero, as LoadLevel sets heldForScreen_ only then.
    return std::clamp(float(shown / double(minimumShowSeconds)), 0.0f, 1.0f);
}

// The slower of the two wins: a load at 0.9 behind a screen at 0.4 reports 0.4.
float SceneLoader::LoadProgress() const { return load_ ? std::min(load_->Progress(), ShownFraction()) : 1.0f; }

void SceneLoader::OnFrameEnd() {
    if (load_ && heldForScreen_ && !heldByScreen_ && ShownFraction() >= 1.0f) load_->allowSceneActivation = true;
}

void SceneLoader::HoldForLoadingScreen() {
    heldByScreen_ = true;
    if (load_) load_->allowSceneActivation = false;
}

void SceneLoader::ActivateLoadedScene() {
    if (!load_) {
        engine::Log::Warning("ActivateLoadedScene: no scene is waiting");
        return;
    }
    heldByScreen_ = false;
    // Set directly, so this also cuts short any minimum time still running.
    load_->allowSceneActivation = true;
}

int SceneLoader::SubscribeWaitingForActivation(Listener listener) {
    // Ids count up and are not reused, so an old id can't remove a newer listener.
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
