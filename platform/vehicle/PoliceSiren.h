#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
}

namespace platform {

// The police car's lights and siren: ToggleSiren switches both.
class PoliceSiren : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> redLights;
    std::vector<engine::Ref<engine::SceneObject>> blueLights;
    engine::Ref<engine::AudioSource> sirenSound;
    float flashInterval = 0.25f; // seconds each colour stays lit
    bool sirenOn = false;

    void ToggleSiren();
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void Apply();
    void Light(bool red, bool blue);
    engine::TimedSequence Flash();
    uint64_t flashing_ = 0;
};

} // namespace platform
