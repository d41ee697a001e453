/*
 * Works out which object hit the owner and, if its tag is one of two, switches off the walking
 * behaviour and plays a clip. Other hitters leave everything as it was. Nothing here switches the
 * walk on again.
 */
#include "ai/TrafikCarpisma.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

void TrafikCarpisma::OnFirstFrame() { audioSource = Owner()->GetComponent<engine::AudioSource>(); }

void TrafikCarpisma::OnImpact(const engine::Impact& collision) {
    // The object that hit: the car (its rigid body's object), else the collider's own object.
    const engine::SceneObject* hitter = collision.otherObject;
    // The collider may sit on a child without the car's tag; its rigid body leads to the object to
    // test.
    if (collision.otherCollider)
        if (const engine::Rigidbody* body = collision.otherCollider->AttachedRigidbody()) hitter = body->Owner();
    if (!hitter) return;
    if (hitter->Tag() == "Player") engine::Log::Info("Oyuncu arabası vurdu");
    else if (hitter->Tag() == "Trafik Arabalar") engine::Log::Info("Trafikte araba çarpıştı");
    else return;
    // The behaviour is looked up by type name, so its header is not needed. If it is missing the
    // clip still plays.
    if (engine::SceneObject* pedestrian = obje.Get())
        if (auto* walk = dynamic_cast<engine::Behaviour*>(pedestrian->GetComponentByTypeName("PedestrianController")))
            walk->SetEnabled(false);
    if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(impact, 0.7f);
}

REFLECT_TYPE(TrafikCarpisma) {
    FIELD(obje);
    FIELD(impact);
    FIELD(audioSource);
}
