/*
 * Brakes a car that enters a stop area and ends the level once it stands still near the middle.
 * The work happens in OnZoneStay, which slows the car in two stages and hands over to
 * StopDetected; from then on the physics step raises the car's drag bit by bit. The disabled flag
 * is the gate: a finished stop sets it, and the car leaving clears it unless Deactivate has closed
 * the area. carRigid is found during the stay and must be set before a stop can end the level.
 */
#include "world/BusStopAreaScript.h"

#include <cmath>

#include "career/EndLevelScript.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr const char* kCarBodyTag = "Araba";

// Gives null when the chain of parents is shorter than asked, so callers have to check the result.
engine::SceneObject* Ancestor(engine::SceneObject* object, int levels) {
    for (int i = 0; i < levels && object; ++i) object = object->Parent();
    return object;
}
} // namespace

void BusStopAreaScript::OnCreated() {
    Cube = Owner()->Parent();
    mr = Owner()->GetComponent<engine::MeshRenderer>();
    disabled = false;
    closed = false;
    ShowMarker();
}

void BusStopAreaScript::Activate() {
    disabled = false;
    closed = false;
    ShowMarker();
}

void BusStopAreaScript::Deactivate() {
    // disabled stops the braking at once, while closed keeps a car that leaves from opening the
    // area again. Only Activate or a fresh creation clears closed.
    disabled = true;
    closed = true;
    HideMarker();
}

void BusStopAreaScript::ShowMarker() {
    markerCurrent = engine::Vec3{};
    marketEnabled = true;
    if (engine::SceneObject* marker = markerTransform.Get()) marker->SetActive(true);
}

void BusStopAreaScript::HideMarker() {
    // OnZoneStay calls this again and again, so the marker is switched off only the first time.
    if (!marketEnabled) return;
    marketEnabled = false;
    if (engine::SceneObject* marker = markerTransform.Get()) marker->SetActive(false);
}

void BusStopAreaScript::Tint(const engine::Color& color) {
    engine::SceneObject* cube = Cube.Get();
    if (auto* renderer = cube ? cube->GetComponent<engine::MeshRenderer>() : nullptr) renderer->SetColor(color);
}

void BusStopAreaScript::OnZoneEnter(engine::Collider&) { Tint(entercolor); }

void BusStopAreaScript::OnZoneExit(engine::Collider& other) {
    Tint(exitcolor);
    if (other.Owner()->Tag() == kCarBodyTag && !closed) {
        disabled = false;
        ShowMarker();
    }
}

void BusStopAreaScript::OnZoneStay(engine::Collider& other) {
    engine::SceneObject* body = other.Owner();
    if (disabled || body->Tag() != kCarBodyTag) return;

    // The car root sits right under the spawn point, however deep the body is in the car.
    for (int levels = 2; levels <= 4; ++levels) {
        engine::SceneObject* spawn = Ancestor(body, levels);
        if (spawn && spawn->Name() == "SpawnPoint") {
            engine::SceneObject* root = Ancestor(body, levels - 1);
            carRigid = root->GetComponent<engine::Rigidbody>();
        }
    }
    HideMarker();

    const engine::Vec3 d = body->WorldPosition() - Owner()->WorldPosition();
    engine::SceneObject* carRoot = Ancestor(body, 2);
    engine::Rigidbody* rb = carRoot ? carRoot->GetComponent<engine::Rigidbody>() : nullptr;
    if (!rb) return;
    // Applied on each stay call, so the braking adds up: a friction of 1 would halve the speed
    // every time, and 0 would leave it alone.
    rb->SetVelocity(rb->Velocity() / (areaFriction + 1));

    // Distances are taken along the world's X and Z axes, and the y of tolarance is the limit for
    // Z. Height is not tested.
    if (!(std::fabs(d.x) < tolarance.x) || !(std::fabs(d.z) < tolarance.y)) {
        if (engine::MeshRenderer* own = mr.Get()) own->SetEnabled(showOnEnter);
        return;
    }
    const engine::Vec3 v = rb->Velocity();
    if (!(v.Length() < maxSpeed)) return;
    rb->SetVelocity(v / (tolaranceAreaFriction + 1));
    if (!(v.Length() < kStoppedSpeed)) return;

    rb->SetVelocity(engine::Vec3{});
    // Set before the stop is reported, so later stay calls return early and do not end the level
    // again.
    disabled = true;
    StopDetected(body, d.x, d.y, d.z);
}

void BusStopAreaScript::StopDetected(engine::SceneObject*, float, float, float) {
    if (!carRigid) return;
    SlowCar = true;
    if (EndLevelScript* end = endLevel.Get()) end->EndLevel();
}

void BusStopAreaScript::OnPhysicsStep() {
    engine::Rigidbody* car = carRigid.Get();
    // The limit is checked before the step is added, so the last step may carry the drag slightly
    // past it.
    if (!SlowCar || RigidDrag >= kDragLimit || !car) return;
    RigidDrag += kDragStep;
    car->drag = RigidDrag;
}

REFLECT_TYPE(BusStopAreaScript) {
    FIELD(tolarance);
    FIELD(maxSpeed);
    FIELD(areaFriction);
    FIELD(tolaranceAreaFriction);
    FIELD(angleDifferenceTolarance);
    FIELD(showArea);
    FIELD(debug);
    FIELD(markerEffectDirection);
    FIELD(markerEffectHeight);
    FIELD(markerEffectSpeed);
    FIELD(converted);
    FIELD(showOnEnter);
    FIELD(entercolor);
    FIELD(exitcolor);
    FIELD(mr);
    FIELD(disabled);
    FIELD(closed);
    FIELD(marketEnabled);
    FIELD(markerCurrent);
    FIELD(markerTransform);
    FIELD(Cube);
    FIELD(endLevel);
    FIELD(SlowCar);
    FIELD(RigidDrag);
    FIELD(carRigid);
    METHOD(Activate);
    METHOD(Deactivate);
}
