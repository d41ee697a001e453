/*
 * Toggling and activation both go through Apply, which rebuilds lamps, sound and flashing from
 * sirenOn and IsLive.
 */
#include "platform/vehicle/PoliceSiren.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace platform {

void PoliceSiren::ToggleSiren() {
    sirenOn = !sirenOn;
    Apply();
}

void PoliceSiren::OnActivated() { Apply(); }

// Leaves sirenOn as it is, so the next activation takes the siren up again.
void PoliceSiren::OnDeactivated() {
    flashing_ = 0; // the object's sequences end with it
    if (auto* sound = sirenSound.Get()) sound->Stop();
}

void PoliceSiren::Apply() {
    // The old sequence must stop before another starts, or two would fight over the lamps; 0 means
    // none is running.
    if (flashing_) StopSequence(flashing_);
    flashing_ = 0;
    Light(false, false);
    if (auto* sound = sirenSound.Get()) {
        if (sirenOn && IsLive()) {
            sound->loop = true;
            if (!sound->isPlaying()) sound->Play();
        } else {
            sound->Stop();
        }
    }
    if (sirenOn && IsLive()) flashing_ = StartSequence(Flash());
}

void PoliceSiren::Light(bool red, bool blue) {
    for (auto& l : redLights)
        if (auto* o = l.Get()) o->SetActive(red);
    for (auto& l : blueLights)
        if (auto* o = l.Get()) o->SetActive(blue);
}

engine::TimedSequence PoliceSiren::Flash() {
    // Never ends by itself: red shows first, and at 0.25 s a colour the full cycle takes 0.5 s.
    for (bool red = true;; red = !red) {
        Light(red, !red);
        co_await engine::WaitSeconds(flashInterval);
    }
}

REFLECT_TYPE(PoliceSiren) {
    FIELD(redLights);
    FIELD(blueLights);
    FIELD(sirenSound);
    FIELD(flashInterval);
    FIELD(sirenOn);
    METHOD(ToggleSiren);
}

} // namespace platform
