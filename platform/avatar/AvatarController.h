#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/avatar/AvatarControls.h"
#include "platform/avatar/CharacterMotor.h"

namespace platform::avatar {

class Ability;
class InteractAbility;
class RideAlongAbility;

// The walking avatar: a third-person character on the root of its object. It moves a capsule
// (the character's CapsuleCollider; one of 0.3 m by 1.8 m standing on the object's origin is
// added when it has none) with a kinematic body, walking, running and jumping where the
// player asks relative to the view of its camera, turning to face where it goes. It keeps to
// the ground, walks up slopes up to `slopeLimit` and ledges up to `stepOffset`, collides with
// the solid colliders on `solidObjectLayers`, and is put back where it last stood should it
// ever end below `fallLimit`.
//
// Input, once per frame: WASD or the arrows, shift to run, space to jump, E to interact; on a
// phone the on-foot HUD's stick (pushed far, it runs), its jump button and, for the camera,
// its touch pad. Interact() is there for a HUD button.
//
// Abilities (Ability behaviours on the same object) are started and stopped here; the
// controller detects the nearest Interactable in reach in front of the character for its
// interact abilities, and a RideAlongAbility with a target takes the character along.
//
// Another player's avatar (a NetworkView on the object that is on and not this device's) is
// left to the network: it reads no input and is not moved here.
//
// The animation is given as fields an Animator reads: animSpeed (m/s over the ground),
// animGrounded and animMoving; a jump fires the trigger "Jump" on an Animator on the object.
class AvatarController : public engine::Behaviour {
public:
    float walkSpeed = 2.0f;       // m/s
    float runSpeed = 5.0f;        // m/s
    float acceleration = 20.0f;   // m/s² towards the asked speed on the ground
    float airControl = 0.3f;      // fraction of that in the air
    float jumpHeight = 1.2f;      // metres
    float turnSpeed = 720.0f;     // degrees per second towards where it moves
    float slopeLimit = 45.0f;     // degrees
    float stepOffset = 0.35f;     // metres
    float skinWidth = 0.01f;      // metres kept between the capsule and what it touches
    float joystickRunPush = 0.8f; // stick push (0..1) from which it runs
    float fallLimit = -100.0f;    // metres: below this height it is put back where it last stood
    float interactReach = 1.5f;   // metres from the character's middle to an interactable
    float interactAngle = 70.0f;  // degrees either side of its facing an interactable may be
    int solidObjectLayers = -1;   // layer mask of what it collides with: every layer, as the car
    int interactLayers = -1;      // layer mask of the interactables' triggers
    bool readInput = true;        // off: it walks only as told (MoveInput, SetControls)
    // The view the moves are relative to: the avatar camera sets itself here.
    engine::Ref<engine::SceneObject> viewCamera;

    // Read by an Animator.
    float animSpeed = 0;
    bool animGrounded = false;
    bool animMoving = false;

    // Teleports: the character goes there at once with no velocity.
    void SetPosition(const engine::Vec3& position);
    void SetRotation(const engine::Quat& rotation);
    engine::Vec3 Position() const;
    engine::Quat Rotation() const;
    engine::Vec3 Velocity() const { return motor_.velocity; }
    // Launches the character (a test dropping it, a blast throwing it).
    void SetVelocity(const engine::Vec3& velocity);
    bool IsGrounded() const { return motor_.IsGrounded(); }
    // False for another player's avatar, which the network moves.
    bool IsDrivenHere() const;
    // The character's colliders, its capsule first, then the others on it in scene order.
    const std::vector<engine::Ref<engine::Collider>>& Colliders();
    engine::CapsuleCollider* Capsule() const { return capsule_.Get(); }

    // Controls given by code instead of (with readInput off) or besides the keys and the HUD;
    // they hold until changed.
    void SetControls(const AvatarControls& controls) { scripted_ = controls; }
    // Reflected: jump now (a HUD button bound to it).
    void Jump() { jumpQueued_ = true; }

    // Abilities. Starting fails for an ability of another character, one not enabled and active,
    // one already running, one that CanStartAbility refuses, an interact ability with no
    // accepted interactable detected, and when a running ability blocks it. Stopping fails for
    // an ability not running and when it refuses (CanStopAbility, or CanForceStopAbility for a
    // forced stop).
    bool TryStartAbility(Ability& ability);
    bool TryStopAbility(Ability& ability, bool force = false);
    const std::vector<engine::Ref<Ability>>& ActiveAbilities() const { return active_; }
    // The character's ride-along ability; one is added if it has none.
    RideAlongAbility* RideAlong();
    // Puts the character on its ride's target now (the ride-along ability calls it).
    void FollowRide();

    // The interactable's object detected in reach in front of the character, if any.
    engine::SceneObject* DetectedInteractable() const { return detected_.Get(); }
    // Reflected, and what the interact input does: stops the running interact ability, or else
    // starts the first interact ability that accepts the detected interactable.
    void Interact();

    // Fires a trigger of the Animator on the character's object, if it has one.
    void FireAnimatorTrigger(const std::string& trigger);

    void OnCreated() override;
    void OnActivated() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void EnsureBodyAndCapsule();
    void ReadInput();
    void DetectInteractable();
    void DropEndedAbilities();
    InteractAbility* RunningInteractAbility() const;
    void Walk(float dt);
    void Turn(const engine::Vec3& direction, float dt);
    engine::Vec3 WishVelocity() const;
    CharacterMotor::Capsule CapsuleShape() const;
    void UpdateAnimationFields(float groundSpeed);
    engine::Rigidbody* Body() const { return body_.Get(); }

    CharacterMotor motor_;
    engine::Ref<engine::CapsuleCollider> capsule_;
    engine::Ref<engine::Rigidbody> body_;
    std::vector<engine::Ref<engine::Collider>> colliders_;
    std::vector<engine::Ref<Ability>> active_;
    engine::Ref<RideAlongAbility> ride_;
    engine::Ref<engine::SceneObject> detected_;
    std::vector<engine::Collider*> overlaps_; // the detection's query, kept for its storage
    AvatarControls controls_;                 // this frame's
    AvatarControls scripted_;
    uint64_t inputFrame_ = 0;
    bool jumpQueued_ = false;
    bool interactQueued_ = false;
    bool hudJumpHeld_ = false;
    bool hudInteractHeld_ = false;
    engine::Vec3 lastSafe_;
    bool hasSafe_ = false;
};

} // namespace platform::avatar
