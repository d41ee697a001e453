#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Widgets.h"

// On a loading screen that holds the loaded scene: shows its label once the scene is ready
// and switches to it when the player presses any key or touches the screen.
class PressAnyKeyToContinue : public engine::Behaviour {
public:
    bool sceneIsReady = false;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Text> label_;
    int subscription_ = 0;
};
