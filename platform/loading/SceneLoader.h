#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {
class AsyncSceneLoad;
}

namespace platform {

// The loading-screen service: shows a loading scene, loads the target scene in the background
// and switches to it, at once or when the game calls ActivateLoadedScene.
class SceneLoader : public engine::WorldService {
public:
    static SceneLoader& Instance();

    void LoadLevel(const std::string& sceneName, bool waitForActivation, const std::string& loadingSceneName);
    // 0..1 for the load in progress; 1 when none is. Behind a loading screen it fills no
    // faster than the screen's minimum time, so the bar is seen to run.
    float LoadProgress() const;
    // Switches to the held scene of a load started with waitForActivation.
    void ActivateLoadedScene();
    bool IsLoading() const { return load_ != nullptr; }
    // Called by a loading screen that runs a sequence of its own: the load it stands for keeps
    // its scene back until the screen calls ActivateLoadedScene.
    void HoldForLoadingScreen();

    // A loading screen stays up at least this long (real seconds), so a quick load shows its
    // bar filling instead of flashing an empty one for a frame.
    float minimumShowSeconds = 0.5f;

    void OnFrameEnd() override;

    // Raised when a scene loaded with waitForActivation is ready. A listener that subscribes
    // while the scene is already held is told at once, so a loading screen that starts late
    // still learns of it.
    using Listener = std::function<void()>;
    int SubscribeWaitingForActivation(Listener listener);
    void Unsubscribe(int subscription);

private:
    void RaiseWaitingForActivation();

    float ShownFraction() const;

    std::shared_ptr<engine::AsyncSceneLoad> load_;
    bool waiting_ = false;
    bool heldForScreen_ = false;   // activation waits out the loading screen's minimum time
    bool heldByScreen_ = false;    // activation waits for the loading screen's word
    double shownSinceSeconds_ = 0; // unscaled time the loading screen was asked for
    std::vector<std::pair<int, Listener>> listeners_;
    int nextSubscription_ = 1;
};

} // namespace platform
