#include "driving/BackKey.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "platform/adsdk/AdNetwork.h"

namespace {
// As the platform names them: Escape on a keyboard, the back key of an Android phone.
constexpr const char* kBackKeys[] = {"escape", "ac back"};
} // namespace

void BackKey::OnFrame() {
    // Under an ad's screen the key is the ad's: it closes the ad, not a panel of the game.
    if (platform::ads::AdNetwork::Instance().GameCoveredThisFrame()) return;
    const engine::Input& in = engine::World::Current().input();
    for (const char* key : kBackKeys)
        if (in.GetKeyDown(key)) {
            Back();
            return;
        }
}

void BackKey::Back() {
    for (size_t i = panels.size(); i-- > 0;) {
        engine::SceneObject* panel = panels[i].Get();
        if (!panel || !panel->activeInHierarchy()) continue;
        if (engine::Button* close = i < closeButtons.size() ? closeButtons[i].Get() : nullptr) close->Click();
        return;
    }
    // The pause button may be hidden with the driving controls (before the start lights go
    // green); the key still pauses.
    if (engine::Button* pause = pauseButton.Get()) engine::InvokeAll(pause->onClick);
}

REFLECT_TYPE(BackKey) {
    FIELD(panels);
    FIELD(closeButtons);
    FIELD(pauseButton);
    METHOD(Back);
}
