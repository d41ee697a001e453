#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class TextMesh;
}

// A speed-camera post with its posted speed: the player's car passing it at least that fast
// earns a one-time reward, and the post is gone for the rest of the scene.
class SpeedCamera : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> SpeedCameraUi; // the reward panel
    int SpeedToBeat = 100;                          // km/h
    engine::Ref<engine::TextMesh> SpeedTxt, SpeedTxt2; // the posted speed on the post's two faces

    void OnFirstFrame() override;
    void OnZoneEnter(engine::Collider& other) override;
};
