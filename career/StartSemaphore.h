#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The short "Go" sequence on the HUD before the driving controls appear.
class StartSemaphore : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> HudCanvas;
    // The start lights, put away once the race is on; the lamps inside are the scene's.
    engine::Ref<engine::SceneObject> Semaphore;
    engine::Ref<engine::SceneObject> Red, Yellow, Green, RedOff, YellowOff, GreenOff;

    void OnActivated() override;

private:
    engine::TimedSequence Run(bool freeRide);
    void ShowOnCanvas(const char* name, bool visible);
    void ShowLights(bool visible);
};
