/*
 * Lays dark strips on the ground behind a car's sliding rear wheels. A fixed set of flat marks is
 * made inactive at the start, and OnFrame places them one after another, both wheels drawing on
 * the same ring. Each wheel remembers where its last mark ended, so a slide becomes a chain of
 * marks.
 */
#include "platform/aidriver/SkidMarks.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

namespace platform {

void SkidMarks::OnFirstFrame() {
    car_ = Owner()->GetComponent<VehicleController>();
    engine::World& world = engine::World::Current();
    // Created apart from the car, so the marks stay where they were laid; OnDestroyed therefore
    // has to remove them itself.
    engine::SceneObject* marks = world.CreateObject(Owner()->Name() + " skid marks");
    for (int i = 0; i < markCount; ++i) {
        engine::SceneObject* mark = world.CreateObject("Mark" + std::to_string(i), marks);
        auto* renderer = mark->AddComponent<engine::MeshRenderer>();
        renderer->shape = engine::MeshShape::Plane;
        // Slightly longer than the spacing, so neighbouring marks overlap.
        renderer->size = {0.22f, 1, spacing + 0.05f};
        renderer->SetColor({0.12f, 0.12f, 0.12f, 1});
        mark->SetActive(false);
    }
    marks_ = marks;
}

void SkidMarks::OnDestroyed() {
    if (engine::SceneObject* marks = marks_.Get()) engine::World::Current().Destroy(marks);
}

void SkidMarks::OnFrame() {
    VehicleController* car = car_.Get();
    engine::SceneObject* marks = marks_.Get();
    // The child count is a divisor below, so zero must stop here.
    if (!car || !marks || !car->enabled() || marks->ChildCount() == 0) return;
    const WheelCollider* rear[2] = {car->RearLeftWheelCollider.Get(), car->RearRightWheelCollider.Get()};
    for (int side = 0; side < 2; ++side) {
        const WheelCollider* wheel = rear[side];
        const bool sliding = wheel && wheel->isGrounded() && std::abs(wheel->SidewaysSlip()) > minSlip;
        if (!sliding) {
            // Breaks the chain, so the next slide is not joined to this one.
            marking_[side] = false;
            continue;
        }
        const engine::Vec3 at = wheel->ContactPoint();
        if (!marking_[side]) {
            marking_[side] = true;
            last_[side] = at;
            continue;
        }
        const engine::Vec3 step = at - last_[side];
        // last_ stays put meanwhile, so short steps add up over frames.
        if (step.Length() < spacing) continue;
        // The next mark of the ring, from the last place to this one.
        engine::SceneObject* mark = marks->Child(size_t(marksLaid % int(marks->ChildCount())));
        mark->SetWorldPosition((at + last_[side]) * 0.5f + wheel->ContactNormal() * 0.02f);
        mark->SetWorldRotation(engine::Quat::LookRotation(step.Normalized(), wheel->ContactNormal()));
        mark->SetActive(true);
        last_[side] = at;
        // Runs on past the ring's size: with 60 marks, number 60 reuses Mark0, the oldest.
        ++marksLaid;
    }
}

REFLECT_TYPE(SkidMarks) {
    FIELD(markCount);
    FIELD(minSlip);
    FIELD(spacing);
    FIELD(marksLaid);
}

} // namespace platform
