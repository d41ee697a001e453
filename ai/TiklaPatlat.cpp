/*
 * Plays a clip on a press and hands the body over to the physics; either part is skipped when its
 * reference is empty. Further presses play the clip again.
 */
#include "ai/TiklaPatlat.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

void TiklaPatlat::OnFirstFrame() { audioSource = Owner()->GetComponent<engine::AudioSource>(); }

void TiklaPatlat::OnPointerDown(const engine::PointerEvent&) {
    engine::Log::Info("Tıkladı");
    if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(impact, 0.7f);
    if (engine::Rigidbody* body = rb.Get()) {
        // A kinematic body ignores gravity, and a sleeping one may stay put, so the flag and the
        // wake-up are both needed.
        body->isKinematic = false;
        body->WakeUp();
    }
}

REFLECT_TYPE(TiklaPatlat) {
    FIELD(impact);
    FIELD(rb);
    FIELD(audioSource);
}
