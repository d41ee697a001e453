/*
 * Moves the owner in a straight line to the current point at a steady speed, turning it on the
 * way. The index moves on only in a frame that begins exactly on the point, so each arrival is
 * followed by one frame without a step.
 */
#include "ai/PedestrianController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

void PedestrianController::OnFirstFrame() {
    // The children are added after whatever the list already holds.
    if (engine::SceneObject* block = m_blok.Get())
        for (const auto& child : block->Children()) Intersections.emplace_back(child.get());
}

void PedestrianController::OnLateFrame() {
    if (Intersections.empty()) return;
    if (currentNode < 0 || currentNode >= int(Intersections.size())) currentNode = 0;
    const engine::SceneObject* point = Intersections[size_t(currentNode)].Get();
    if (!point) {
        // A walk point that is gone is passed over.
        currentNode = (currentNode + 1) % int(Intersections.size());
        return;
    }
    engine::SceneObject* self = Owner();
    const float dt = engine::World::Current().time().deltaTime;
    const engine::Vec3 position = self->WorldPosition(), goal = point->WorldPosition();
    if (position != goal) {
        const engine::Vec3 to = goal - position;
        const float step = speed * dt, length = to.Length();
        // The last step lands exactly on the goal, which the comparison above relies on. At speed
        // 5 and 0.02 s a step is 0.1, so 0.25 away becomes 0.15, 0.05, then the goal.
        self->SetWorldPosition(length <= step ? goal : position + to * (step / length));
    } else {
        currentNode = (currentNode + 1) % int(Intersections.size());
    }
    // He stays upright: the turn is about the vertical only, and none while on the point.
    const engine::Vec3 look = (goal - self->WorldPosition()).Horizontal();
    if (look.LengthSquared() < 1e-8f) return;
    const engine::Quat wanted = engine::Quat::LookRotation(look.Normalized());
    // The factor is the share of the remaining turn: 5 * 0.02 takes a tenth of it. The clamp keeps
    // a long frame from turning past the goal.
    self->SetWorldRotation(engine::Quat::Slerp(self->WorldRotation(), wanted, std::clamp(speed * dt, 0.0f, 1.0f)));
}

REFLECT_TYPE(PedestrianController) {
    FIELD(m_blok);
    FIELD(Intersections);
    FIELD(currentNode);
    FIELD(speed);
    FIELD(lookingSpeed);
}
