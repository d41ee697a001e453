#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The car's light switch: StopAc turns the brake lights on, and they stay on. The reverse lights
// and headlights are held here for the scene but nothing switches them.
class Arabaisiksistmei : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> Stoplar;     // brake lights
    engine::Ref<engine::SceneObject> GeriIsiklar; // reverse lights
    engine::Ref<engine::SceneObject> OnFarlar;    // headlights

    void StopAc();
};
