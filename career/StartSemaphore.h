#pragma once
#include "core/Component.h"
#include "core/SceneObject.h"

// The short "Go" sequence on the HUD before the driving controls appear.
class StartSemaphore : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> HudCanvas;
    // The lamp objects of the scene data; the sequence shows the canvas texts instead.
    engine::Ref<engine::SceneObject> Semaphore, Red, Yellow, Green, RedOff, YellowOff, GreenOff;

    void OnActivated() override;

private:
    engine::TimedSequence Run();
    void ShowOnCanvas(const char* name, bool visible);
};
