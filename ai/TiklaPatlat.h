#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
class Rigidbody;
}

// On a prop held still: tapped, it makes a sound and falls under physics.
class TiklaPatlat : public engine::Behaviour {
public:
    std::string impact = "impact";
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::AudioSource> audioSource;

    void OnFirstFrame() override;
    void OnPointerDown(const engine::PointerEvent&) override;
};
