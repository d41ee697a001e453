/*
 * Plays random clips in a chain of delayed calls: OnFirstFrame schedules the first PlaySound, and
 * each successful play schedules the next. A missing source or an unusable clip ends the chain,
 * since nothing else here schedules another.
 */
#include "ai/OneshotSoundRandomizer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

void OneshotSoundRandomizer::Seed() {
    if (seeded_) return;
    seeded_ = true;
    random_.seed(seed != 0 ? uint32_t(seed) : std::random_device{}());
}

void OneshotSoundRandomizer::OnFirstFrame() {
    source = Owner()->GetComponent<engine::AudioSource>();
    if (!source) {
        engine::Log::Error("Could Not Find Audio source for sound randomizer!");
        return;
    }
    CallLater("PlaySound", GetRandomStepDuration());
}

size_t OneshotSoundRandomizer::PickClip() {
    Seed();
    // On an empty list size() - 1 would wrap round to a huge number. The 0 returned instead fails
    // the size test in PlaySound.
    if (Clips.empty()) return 0;
    return std::uniform_int_distribution<size_t>(0, Clips.size() - 1)(random_);
}

void OneshotSoundRandomizer::PlaySound() {
    const size_t pick = PickClip();
    if (pick >= Clips.size() || Clips[pick].empty()) {
        engine::Log::Error("Sound Randomizer: Could not find any valid clip!");
        return;
    }
    engine::AudioSource* audio = source.Get();
    if (!audio) return;
    audio->PlayOneShot(Clips[pick]);
    CallLater("PlaySound", GetRandomStepDuration());
}

float OneshotSoundRandomizer::GetRandomStepDuration() {
    Seed();
    const float low = std::min(MinWaitDuration, MaxWaitDuration), high = std::max(MinWaitDuration, MaxWaitDuration);
    // The distribution leaves out its upper bound, so the bound is moved up by one float to let
    // high itself be drawn. This also keeps the range from being empty when both waits are equal.
    return std::uniform_real_distribution<float>(low, std::nextafter(high, high + 1))(random_);
}

REFLECT_TYPE(OneshotSoundRandomizer) {
    FIELD(Clips);
    FIELD(MinWaitDuration);
    FIELD(MaxWaitDuration);
    FIELD(source);
    FIELD(seed);
    METHOD(PlaySound);
}
