#pragma once
#include <random>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
}

// Ambient sounds: one of `Clips`, at random, after a random wait, over and over.
class OneshotSoundRandomizer : public engine::Behaviour {
public:
    std::vector<std::string> Clips;
    float MinWaitDuration = 4;  // seconds
    float MaxWaitDuration = 10;
    engine::Ref<engine::AudioSource> source;
    int seed = 0; // 0: a different run of sounds each time

    void OnFirstFrame() override;
    void PlaySound();
    float GetRandomStepDuration();
    // Which clip the next PlaySound takes: every clip has the same chance.
    size_t PickClip();

private:
    std::mt19937 random_;
    bool seeded_ = false;
    void Seed();
};
