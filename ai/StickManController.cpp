/*
 * Reads the keys each frame, turns the object directly and walks it through its body's velocity.
 * The turn comes first, so the walk direction already includes it. Without a body the figure still
 * turns and reports a speed to the animator, but does not walk.
 */
#include "ai/StickManController.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

void StickManController::OnFrame() {
    engine::World& world = engine::World::Current();
    const engine::Input& in = world.input();
    const float dt = world.time().deltaTime;
    engine::SceneObject* self = Owner();
    float turn = 0;
    // Left wins when both keys are held.
    if (in.GetKey(Left)) turn = -TurnSpeed * dt;
    else if (in.GetKey(Right)) turn = TurnSpeed * dt;
    // The turn is multiplied on the left, so it is about the world's vertical even if the figure
    // leans. At 360 degrees per second and 0.02 s it is 7.2 degrees.
    if (turn != 0) self->SetWorldRotation(engine::Quat::Euler(0, turn, 0) * self->WorldRotation());

    const float move = in.GetKey(Slow) ? MoveSpeed / 3 : MoveSpeed;
    // Flattened and normalised again, so that a leaning figure keeps its full ground speed.
    const engine::Vec3 forward = self->Forward().Horizontal().Normalized();
    engine::Vec3 horizontal;
    if (in.GetKey(Forward)) {
        horizontal = forward * move;
        reportedSpeed = move;
    } else if (in.GetKey(Backward)) {
        horizontal = forward * -move;
        reportedSpeed = -move;
    } else {
        reportedSpeed = 0;
    }
    if (engine::Rigidbody* body = Physic.Get()) {
        // The walk sets the ground speed; falling and landing stay the physics' own.
        body->SetVelocity({horizontal.x, body->Velocity().y, horizontal.z});
    }
    if (engine::Animator* animator = Animation.Get()) animator->SetFloat("Speed", reportedSpeed);
}

REFLECT_TYPE(StickManController) {
    FIELD(Physic);
    FIELD(Animation);
    FIELD(Slow);
    FIELD(Forward);
    FIELD(Backward);
    FIELD(Left);
    FIELD(Right);
    FIELD(TurnSpeed);
    FIELD(MoveSpeed);
    FIELD(reportedSpeed);
}
