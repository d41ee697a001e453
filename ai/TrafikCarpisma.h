#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
}

// On a pedestrian: hit by the player's car or a traffic car, he stops walking for good, with a
// thud.
class TrafikCarpisma : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> obje; // the pedestrian with the PedestrianController
    std::string impact = "impact";         // clip
    engine::Ref<engine::AudioSource> audioSource;

    void OnFirstFrame() override;
    void OnImpact(const engine::Impact& collision) override;
};
