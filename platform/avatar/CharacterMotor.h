#pragma once
#include <cstdint>

#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsWorld.h"

namespace platform::avatar {

// Moves an upright capsule through the physics scene one step at a time, the way a walking
// character moves: it slides along what it meets, walks up slopes up to the slope limit and
// steps up ledges up to the step offset, keeps to the ground on the way down, and falls and
// lands under gravity. It is kinematic: nothing pushes it but what it is asked, and it asks
// the scene only through sweeps, rays and penetration queries, so it never passes through the
// solid colliders it is told about, however fast it falls.
class CharacterMotor {
public:
    // The capsule relative to the character's feet (its object's origin).
    struct Capsule {
        engine::Vec3 center{0, 0.9f, 0}; // metres, world axes
        float radius = 0.3f;             // metres
        float halfSpine = 0.6f;          // metres from the middle to either end sphere's centre
    };
    struct Settings {
        float slopeLimit = 45;    // degrees; steeper ground is not stood on
        float stepOffset = 0.35f; // metres: the highest ledge walked up
        float skinWidth = 0.01f;  // metres kept between the capsule and what it touches
        float maxFallSpeed = 60;  // m/s
        uint32_t solidLayers = engine::kAllLayers;
    };

    Settings settings;
    // m/s. The horizontal part is what the character walks at (its owner sets it); the
    // vertical part comes from gravity and jumps.
    engine::Vec3 velocity;

    bool IsGrounded() const { return grounded_; }
    // On the ground with ground right under its middle, not on the last of an edge: a place the
    // character could be put back.
    bool IsOnFirmGround() const { return grounded_ && firm_; }
    const engine::Vec3& GroundNormal() const { return groundNormal_; }
    // Leaves the ground upwards at `speed` m/s.
    void Jump(float speed);
    // Stands still in the air: what a teleport leaves; the next step finds the ground again.
    void Stop();
    // Stands on the ground with no velocity (riding along on something).
    void Hold();

    // One step of `dt` seconds from `feet`; returns where the feet end. `self` is the
    // character's own body, which the queries pass through.
    engine::Vec3 Step(engine::PhysicsWorld& physics, const engine::Rigidbody* self, const Capsule& capsule,
                      const engine::Vec3& feet, float gravity, float dt);

private:
    struct Ground {
        bool found = false;
        bool walkable = false;
        float distance = 0; // metres the feet may go down to stand on it
        engine::Vec3 normal = engine::Vec3::Up();
    };

    engine::Vec3 Depenetrate(engine::Vec3 feet);
    engine::Vec3 Walk(const engine::Vec3& feet, const engine::Vec3& stride);
    engine::Vec3 Slide(engine::Vec3 feet, engine::Vec3 motion, bool walking);
    Ground ProbeGround(const engine::Vec3& feet, float reach, const engine::Vec3& heading) const;
    bool StandsOn(const engine::Vec3& at, const engine::Vec3& reference, const engine::Vec3& heading,
                  const engine::RaycastHit& hit, engine::Vec3& normal) const;
    bool GroundUnderMiddle(const engine::Vec3& feet) const;
    bool IsWalkable(const engine::Vec3& normal) const;
    std::optional<engine::RaycastHit> Cast(const engine::Vec3& feet, const engine::Vec3& direction,
                                           float distance) const;
    std::optional<engine::RaycastHit> Ray(const engine::Vec3& from, const engine::Vec3& direction,
                                          float distance) const;

    bool grounded_ = false;
    bool firm_ = false;
    engine::Vec3 groundNormal_ = engine::Vec3::Up();
    // Set for the length of a step.
    engine::PhysicsWorld* physics_ = nullptr;
    const engine::Rigidbody* self_ = nullptr;
    Capsule capsule_;
};

} // namespace platform::avatar
