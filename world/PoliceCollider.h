#pragma once
#include "engine/core/Behaviour.h"

// Marks a police car's detection zone; the car's customization applier shows the zone only
// while the player plays police.
class PoliceCollider : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> CarCustomizer;

    bool UsesFrameHooks() const override { return false; }
};
