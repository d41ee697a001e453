#include "platform/avatar/AvatarController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Angles.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/avatar/Ability.h"
#include "platform/avatar/InteractAbility.h"
#include "platform/avatar/Interactable.h"
#include "platform/avatar/RideAlongAbility.h"
#include "platform/net/NetworkView.h"
#include "platform/vehicle/MobileHud.h"

namespace platform::avatar {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

namespace {
constexpr size_t kAbilityRoom = 8;
constexpr size_t kOverlapRoom = 16;
constexpr float kMovingSpeed = 0.1f; // m/s over the ground from which the character is moving

float YawOf(const Vec3& direction) { return std::atan2(direction.x, direction.z) * engine::kRadToDeg; }
} // namespace

// Set-up ----------------------------------------------------------------------------------------

void AvatarController::OnCreated() {
    active_.reserve(kAbilityRoom);
    overlaps_.reserve(kOverlapRoom);
    EnsureBodyAndCapsule();
}

void AvatarController::OnActivated() {
    // Parked and brought out again, or just made: it finds the ground from where it stands.
    motor_.Stop();
    lastSafe_ = Owner()->WorldPosition();
    hasSafe_ = true;
}

void AvatarController::EnsureBodyAndCapsule() {
    SceneObject* self = Owner();
    if (!capsule_) {
        auto* capsule = self->GetComponentInChildren<engine::CapsuleCollider>(true);
        if (!capsule) {
            capsule = self->AddComponent<engine::CapsuleCollider>();
            capsule->radius = 0.3f;
            capsule->height = 1.8f;
            capsule->center = {0, 0.9f, 0};
        }
        capsule_ = capsule;
    }
    if (!body_) {
        auto* body = self->GetComponent<engine::Rigidbody>();
        if (!body) body = self->AddComponent<engine::Rigidbody>();
        // The controller moves it; the body is there so zones and cars meet the character.
        body->isKinematic = true;
        body->useGravity = false;
        body_ = body;
    }
}

// Listed afresh at each call (colliders come and go with what the character holds); the list
// keeps its storage.
const std::vector<engine::Ref<engine::Collider>>& AvatarController::Colliders() {
    colliders_.clear();
    if (engine::CapsuleCollider* capsule = capsule_.Get()) colliders_.emplace_back(capsule);
    Owner()->VisitDepthFirst([this](SceneObject& o) {
        for (const auto& component : o.Components()) {
            auto* collider = dynamic_cast<engine::Collider*>(component.get());
            if (collider && collider != static_cast<engine::Collider*>(capsule_.Get()))
                colliders_.emplace_back(collider);
        }
    });
    return colliders_;
}

CharacterMotor::Capsule AvatarController::CapsuleShape() const {
    CharacterMotor::Capsule shape;
    const engine::CapsuleCollider* capsule = capsule_.Get();
    if (!capsule) return shape;
    const SceneObject* o = capsule->Owner();
    const Vec3 scale = o->WorldScale();
    shape.radius = std::max(std::abs(capsule->radius) * std::max(std::abs(scale.x), std::abs(scale.z)), 0.01f);
    const float height = std::max(std::abs(capsule->height) * std::abs(scale.y), 2 * shape.radius);
    shape.halfSpine = height * 0.5f - shape.radius;
    shape.center = o->TransformPoint(capsule->center) - Owner()->WorldPosition();
    return shape;
}

// Pose ------------------------------------------------------------------------------------------

void AvatarController::SetPosition(const Vec3& position) {
    Owner()->SetWorldPosition(position);
    motor_.Stop();
    lastSafe_ = position;
    hasSafe_ = true;
}

void AvatarController::SetRotation(const Quat& rotation) {
    Owner()->SetWorldRotation(rotation);
    motor_.velocity = {0, motor_.velocity.y, 0};
}

Vec3 AvatarController::Position() const { return Owner()->WorldPosition(); }
Quat AvatarController::Rotation() const { return Owner()->WorldRotation(); }

bool AvatarController::IsDrivenHere() const {
    // In single play the view is switched off and the avatar is this device's.
    const auto* view = Owner()->GetComponent<net::NetworkView>();
    return !view || !view->enabled() || view->IsMine();
}

void AvatarController::SetVelocity(const Vec3& velocity) {
    motor_.velocity = velocity;
    if (velocity.y > 0) motor_.Jump(velocity.y);
}

// Input -----------------------------------------------------------------------------------------

// Once per frame, at the first of its physics steps (or its frame, when it has none), so every
// step of a frame walks by the same controls and a press is taken once.
void AvatarController::ReadInput() {
    engine::World& world = engine::World::Current();
    if (inputFrame_ == world.time().frameCount) return;
    inputFrame_ = world.time().frameCount;
    AvatarControls controls = scripted_;
    scripted_.jump = scripted_.interact = false;
    if (readInput) {
        controls = AvatarControls::Combine(controls, AvatarControls::FromKeys(world.input()));
        // The on-screen controls count only while the player can see them.
        if (MobileHud* hud = MobileHud::Instance(); hud && hud->IsLive())
            controls = AvatarControls::Combine(controls, AvatarControls::FromHud(*hud, joystickRunPush, hudJumpHeld_, hudInteractHeld_));
    }
    controls_ = controls;
    if (controls.jump) jumpQueued_ = true;
    if (controls.interact) interactQueued_ = true;
}

// Where the player asks to go, in m/s over the ground: the stick or keys turned by the view's
// heading, so "forward" is away from the camera.
Vec3 AvatarController::WishVelocity() const {
    const Vec3 move = controls_.move;
    const float push = std::min(move.Length(), 1.0f);
    if (push < 1e-3f) return {};
    Vec3 forward = Vec3::Forward();
    if (const SceneObject* view = viewCamera.Get()) {
        const Vec3 heading = view->Forward().Horizontal();
        if (heading.LengthSquared() > 1e-6f) forward = heading.Normalized();
    }
    const Vec3 right = Cross(Vec3::Up(), forward);
    const Vec3 direction = (right * move.x + forward * move.z).Normalized();
    const float speed = controls_.run ? runSpeed : walkSpeed * std::min(1.0f, push / std::max(joystickRunPush, 0.01f));
    return direction * speed;
}

// Frame hooks -----------------------------------------------------------------------------------

void AvatarController::OnPhysicsStep() {
    DropEndedAbilities();
    const bool here = IsDrivenHere();
    if (here) ReadInput();
    if (RideAlongAbility* ride = ride_.Get(); ride && ride->IsActive()) {
        jumpQueued_ = false;
        if (ride->Target()) {
            FollowRide();
            return;
        }
        TryStopAbility(*ride, true); // the ride's object is gone: back on its own feet
    }
    if (here) Walk(engine::World::Current().time().deltaTime);
}

void AvatarController::OnFrame() {
    DropEndedAbilities();
    if (!IsDrivenHere()) return;
    ReadInput();
    DetectInteractable();
    if (interactQueued_) {
        interactQueued_ = false;
        Interact();
    }
}

void AvatarController::OnLateFrame() {
    // The ride moved in the simulation after the last step: the character is put on it as it
    // is seen this frame.
    if (RideAlongAbility* ride = ride_.Get(); ride && ride->IsActive() && ride->Target()) FollowRide();
}

// Walking ---------------------------------------------------------------------------------------

void AvatarController::Walk(float dt) {
    if (!(dt > 0)) return;
    EnsureBodyAndCapsule();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
    const Vec3 wish = WishVelocity();
    // The speed over the ground eases towards what is asked: briskly on the ground, a little in
    // the air, where with nothing asked it keeps the way it was going (so it slips off an edge
    // it was caught on rather than hanging there).
    const bool grounded = motor_.IsGrounded();
    if (grounded || wish.LengthSquared() > 0) {
        Vec3 flat = motor_.velocity.Horizontal();
        Vec3 change = wish - flat;
        const float most = acceleration * (grounded ? 1.0f : airControl) * dt;
        if (change.Length() > most) change = change.Normalized() * most;
        flat += change;
        motor_.velocity.x = flat.x;
        motor_.velocity.z = flat.z;
    }
    const float gravity = physics.Gravity().y;
    if (jumpQueued_ && motor_.IsGrounded()) {
        motor_.Jump(std::sqrt(2 * std::abs(gravity) * std::max(jumpHeight, 0.0f)));
        FireAnimatorTrigger("Jump");
    }
    jumpQueued_ = false;

    motor_.settings.slopeLimit = slopeLimit;
    motor_.settings.stepOffset = stepOffset;
    motor_.settings.skinWidth = std::max(skinWidth, 1e-4f);
    motor_.settings.solidLayers = uint32_t(solidObjectLayers);
    const Vec3 from = Owner()->WorldPosition();
    Vec3 to = motor_.Step(physics, Body(), CapsuleShape(), from, gravity, dt);
    if (!IsFinite(to)) to = from;
    if (to.y < fallLimit) {
        // Through the world or off its edge: back where it last stood.
        to = hasSafe_ ? lastSafe_ : from;
        motor_.Stop();
    } else if (motor_.IsOnFirmGround()) {
        lastSafe_ = to;
        hasSafe_ = true;
    }
    Owner()->SetWorldPosition(to);
    Turn(wish.Horizontal(), dt);
    UpdateAnimationFields((to - from).Horizontal().Length() / dt);
}

// Turns towards `direction` about the vertical, and keeps the character upright (a teleport
// may have left it leaning with the car it came out of).
void AvatarController::Turn(const Vec3& direction, float dt) {
    SceneObject* self = Owner();
    const Vec3 facing = self->Forward().Horizontal();
    float yaw = facing.LengthSquared() > 1e-8f ? YawOf(facing) : 0.0f;
    const bool upright = self->Up().y > 0.99999f;
    bool turned = false;
    if (direction.LengthSquared() > 1e-6f) {
        float delta = std::remainder(YawOf(direction) - yaw, 360.0f);
        const float most = turnSpeed * dt;
        if (std::abs(delta) > most) delta = std::copysign(most, delta);
        if (std::abs(delta) > 1e-4f) {
            yaw += delta;
            turned = true;
        }
    }
    if (turned || !upright) self->SetWorldRotation(Quat::Euler(0, yaw, 0));
}

void AvatarController::UpdateAnimationFields(float groundSpeed) {
    animSpeed = groundSpeed;
    animGrounded = motor_.IsGrounded();
    animMoving = groundSpeed > kMovingSpeed;
    // The figure walks, runs and lands with what the capsule does.
    if (engine::Animator* animator = Owner()->GetComponent<engine::Animator>()) {
        animator->SetFloat("Speed", animSpeed);
        animator->SetBool("Grounded", animGrounded);
        animator->SetBool("Moving", animMoving);
    }
}

void AvatarController::FireAnimatorTrigger(const std::string& trigger) {
    engine::Animator* animator = Owner()->GetComponent<engine::Animator>();
    if (animator && !trigger.empty()) animator->SetTrigger(trigger);
}

// Riding ----------------------------------------------------------------------------------------

RideAlongAbility* AvatarController::RideAlong() {
    if (RideAlongAbility* ride = ride_.Get()) return ride;
    auto* ride = Owner()->GetComponent<RideAlongAbility>();
    if (!ride) ride = Owner()->AddComponent<RideAlongAbility>();
    ride_ = ride;
    return ride;
}

void AvatarController::FollowRide() {
    const RideAlongAbility* ride = ride_.Get();
    const SceneObject* target = ride ? ride->Target() : nullptr;
    if (!target) return;
    SceneObject* self = Owner();
    self->SetWorldPosition(target->WorldPosition());
    self->SetWorldRotation(target->WorldRotation());
    motor_.Hold();
    UpdateAnimationFields(0);
}

// Abilities -------------------------------------------------------------------------------------

bool AvatarController::TryStartAbility(Ability& ability) {
    if (ability.Controller() != this || !ability.IsLive() || ability.IsPendingDestroy() || ability.IsActive())
        return false;
    auto* interact = dynamic_cast<InteractAbility*>(&ability);
    if (interact) {
        const SceneObject* target = detected_.Get();
        const Interactable* marker = target ? target->GetComponent<Interactable>() : nullptr;
        if (!marker || !interact->AcceptsInteractable(*marker)) return false;
    }
    if (!ability.CanStartAbility()) return false;
    for (size_t i = 0; i < active_.size(); ++i) {
        Ability* running = active_[i].Get();
        if (running && running != &ability && running->ShouldBlockAbilityStart(&ability)) return false;
    }
    if (interact) interact->detected_ = detected_;
    if (auto* ride = dynamic_cast<RideAlongAbility*>(&ability)) ride_ = ride;
    ability.active_ = true;
    active_.emplace_back(&ability);
    ability.AbilityStarted();
    return true;
}

bool AvatarController::TryStopAbility(Ability& ability, bool force) {
    if (!ability.IsActive() || ability.Controller() != this) return false;
    if (!(force ? ability.CanForceStopAbility() : ability.CanStopAbility())) return false;
    ability.active_ = false;
    std::erase_if(active_, [&ability](const engine::Ref<Ability>& a) { return a.Get() == &ability; });
    if (&ability == ride_.Get()) motor_.Stop(); // off the ride, it finds its feet where it is
    ability.AbilityStopped(force);
    return true;
}

void AvatarController::DropEndedAbilities() {
    std::erase_if(active_, [](const engine::Ref<Ability>& a) { return !a.Get(); });
}

InteractAbility* AvatarController::RunningInteractAbility() const {
    for (const auto& ref : active_)
        if (auto* interact = dynamic_cast<InteractAbility*>(ref.Get())) return interact;
    return nullptr;
}

// Interacting -----------------------------------------------------------------------------------

// The nearest interactable whose trigger reaches within interactReach of the character's middle
// and lies within interactAngle of where it faces (or around it).
void AvatarController::DetectInteractable() {
    SceneObject* self = Owner();
    const Vec3 origin = self->WorldPosition() + CapsuleShape().center;
    engine::PhysicsWorld::Get().OverlapSphere(origin, interactReach, overlaps_, uint32_t(interactLayers), true);
    const Vec3 facing = self->Forward().Horizontal().Normalized();
    const float leastCos = std::cos(interactAngle * engine::kDegToRad);
    SceneObject* nearest = nullptr;
    float nearestDistance = interactReach;
    for (engine::Collider* collider : overlaps_) {
        if (!collider->isTrigger || (Body() && collider->AttachedRigidbody() == Body())) continue;
        const auto* marker = collider->Owner()->GetComponent<Interactable>();
        if (!marker || !marker->IsLive()) continue;
        const Vec3 point = collider->ClosestPoint(origin);
        const float distance = Distance(point, origin);
        if (distance > nearestDistance) continue;
        const Vec3 toward = (point - origin).Horizontal();
        if (toward.Length() > 0.05f && Dot(toward.Normalized(), facing) < leastCos) continue;
        nearest = collider->Owner();
        nearestDistance = distance;
    }
    detected_ = nearest;
}

void AvatarController::Interact() {
    if (InteractAbility* running = RunningInteractAbility()) {
        TryStopAbility(*running);
        return;
    }
    DetectInteractable();
    const SceneObject* target = detected_.Get();
    const Interactable* marker = target ? target->GetComponent<Interactable>() : nullptr;
    if (!marker) return;
    for (size_t i = 0; i < Owner()->Components().size(); ++i) {
        auto* ability = dynamic_cast<InteractAbility*>(Owner()->Components()[i].get());
        if (ability && ability->AcceptsInteractable(*marker) && TryStartAbility(*ability)) return;
    }
}

REFLECT_TYPE(AvatarController) {
    FIELD(walkSpeed);
    FIELD(runSpeed);
    FIELD(acceleration);
    FIELD(airControl);
    FIELD(jumpHeight);
    FIELD(turnSpeed);
    FIELD(slopeLimit);
    FIELD(stepOffset);
    FIELD(skinWidth);
    FIELD(joystickRunPush);
    FIELD(fallLimit);
    FIELD(interactReach);
    FIELD(interactAngle);
    FIELD(solidObjectLayers);
    FIELD(interactLayers);
    FIELD(readInput);
    FIELD(viewCamera);
    FIELD(animSpeed);
    FIELD(animGrounded);
    FIELD(animMoving);
    METHOD(Jump);
    METHOD(Interact);
}

} // namespace platform::avatar
