#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// On the car: inside a zone tagged "KameraTespit" the course's show camera takes over from the
// car camera, and gives it back when the car leaves the zone.
class KameraTespit : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> carCamera;      // kept for the scene data; the switch leaves it alone
    engine::Ref<engine::SceneObject> GorevKamerasi;  // the course's show camera

    void OnZoneEnter(engine::Collider& other) override;
    void OnZoneExit(engine::Collider& other) override;

private:
    bool Switch(engine::Collider& other, bool showCamera);
    bool reportedNoCamera_ = false;
};
