#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsEvent.h"

class btCollisionShape;
class btCollisionObject;
class btConvexShape;
class btTransform;

namespace engine {

class Collider;
class Rigidbody;

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// Layers are 0..31; an object on any other layer is only found by queries over kAllLayers.
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the collider's body, if it has one
    Vec3 point;                     // world
    Vec3 normal;                    // world, unit, facing the ray
    float distance = 0;             // metres from the origin
};

// Where a shape overlaps a collider: moving the shape `depth` metres along `normal` (unit,
// pointing out of the collider) separates the two.
struct Penetration {
    Collider* collider = nullptr;
    Vec3 normal;
    float depth = 0; // metres
};

// The running world's rigid-body simulation, on Bullet. Components find it through Get(); the
// engine World owns it and steps it at its physics turn.
//
// Each step: the scene is synced (fields, moved objects, joins), forces collected by bodies are
// applied, Bullet advances one step, body poses are written to their objects, drag is applied,
// and zone and impact events are buffered. DispatchEvents then delivers, in pair order: zone
// exits, zone enters, zone stays, then impacts.
//
// Zones: a pair of colliders where one is a trigger, and one of the two belongs to a rigid body
// (kinematic counts). So two triggers report each other when either is on a body, and static
// zones never report static scenery. Enter comes on the first step the pair overlaps, Stay on
// every later step while it does, Exit on the first step it does not. A collider that is
// deactivated or destroyed simply leaves: its pairs end with no Exit on either side, and it gets
// and causes no further events (one that is re-activated inside a zone enters it again).
//
// Impacts: once when two solid colliders begin touching and at least one is on a non-kinematic
// body. Impact::normal points towards the receiver; relativeVelocity is the other side's
// velocity minus the receiver's at the contact point, before the step, so
// Dot(relativeVelocity, normal) is the closing speed.
//
// Queries see the simulation as of the last step plus anything that joined since; moves made to
// objects since then are seen after SyncTransforms() or the next step.
//
// Still scenery sleeps: a collider with no body that a step after step finds as built leaves the
// per-step check, and its object tells the simulation when it moves. What else is changed on
// such a collider (its size, its trigger flag, written directly) is seen after SyncTransforms(),
// after MarkShapeChanged(), or within a second of steps, as a slow sweep looks the sleepers over.
class PhysicsWorld final : public PhysicsSimulation, private TransformWatcher {
public:
    static constexpr float kMaxQueryDistance = 1.0e5f; // metres; longer rays are cut here

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current world's simulation, created and installed on first use.
    static PhysicsWorld& Get();
    static PhysicsWorld& Get(World& world);

    Vec3 Gravity() const { return gravity_; } // m/s²
    void SetGravity(const Vec3& gravity);

    void Step(float seconds) override;
    void DispatchEvents() override;
    // Brings the simulation in line with the scene now instead of at the next step.
    void SyncTransforms();

    // The nearest collider along the ray (direction need not be unit length). The colliders of
    // `ignore` (the asker's own body) are passed through.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kMaxQueryDistance,
                                      uint32_t layerMask = kAllLayers, bool hitTriggers = false,
                                      const Rigidbody* ignore = nullptr);
    // A sphere, or a capsule between the centres of its two end spheres, swept along `direction`:
    // the first collider it would touch, `distance` being how far the shape gets before it does,
    // `point` where they touch and `normal` facing the shape. A shape already touching or
    // overlapping what it moves into stops at distance 0; one moving away from a surface it
    // touches is not held by it.
    std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                         float maxDistance = kMaxQueryDistance, uint32_t layerMask = kAllLayers,
                                         bool hitTriggers = false, const Rigidbody* ignore = nullptr);
    std::optional<RaycastHit> CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                                          float maxDistance = kMaxQueryDistance, uint32_t layerMask = kAllLayers,
                                          bool hitTriggers = false, const Rigidbody* ignore = nullptr);
    // What the capsule overlaps: the deepest penetration into each solid collider, at most
    // `capacity` of them (the deepest kept), written to `out`; returns how many.
    size_t CapsulePenetrations(const Vec3& point1, const Vec3& point2, float radius, Penetration* out, size_t capacity,
                               uint32_t layerMask = kAllLayers, const Rigidbody* ignore = nullptr);
    // Colliders overlapping the box, in join order.
    std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation = Quat::Identity(),
                                      uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                         bool hitTriggers = false);
    // The same into the caller's list (cleared first), which keeps its storage from call to call.
    void OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& found, uint32_t layerMask = kAllLayers,
                       bool hitTriggers = false);

    size_t ColliderCount() const { return colliders_.size(); }
    size_t BodyCount() const { return bodies_.size(); }
    size_t ZonePairCount() const { return tracker_.ZonePairCount(); }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class TerrainCollider;
    struct Bullet;
    struct RayCallback;
    struct OverlapCallback;
    struct SweepCallback;
    struct PenetrationCallback;

    // Called by the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void QueueResolve(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // Terrain edited in place: contacts with it are recomputed and bodies over `area` woken.
    void GroundChanged(Collider& ground, const Bounds& area);

    void SyncScene(float seconds);
    void SyncPending();
    // Runs the per-step check over the awake colliders and a slice of the sleeping ones;
    // `everyOne` looks at all of them.
    void CheckColliders(bool everyOne);
    // True when the collider is as built and placed: nothing was done.
    bool CheckCollider(Collider& collider);
    // Sleeping colliders sit at the end of the collider list, from firstAsleep_ on.
    void PutToSleep(Collider& collider);
    void WakeUp(Collider& collider);
    void SwapColliderSlots(size_t a, size_t b);
    void OnWorldTransformChanged(SceneObject& object) override;
    void StopWatching(SceneObject& object, const Collider& leaving);
    void Resolve(Collider& collider);
    void Detach(Collider& collider);
    Rigidbody* FindBodyFor(const Collider& collider) const;
    void AddStandalone(Collider& collider);
    void PlaceStandalone(Collider& collider, const Vec3& position, const Quat& rotation);
    void RebuildCompound(Rigidbody& body);
    void ApplyBodySettings(Rigidbody& body, bool force);
    void PlaceBody(Rigidbody& body, const Vec3& position, const Quat& rotation, bool teleport);
    void SyncBodyMotion(Rigidbody& body, float seconds);
    void FollowBody(Rigidbody& body);
    void AfterStep(Rigidbody& body, float seconds);
    void CollectEvents();
    void WakeBodiesIn(const Bounds& area);
    void RetireShape(std::unique_ptr<btCollisionShape> shape);

    Collider* ColliderAt(const btCollisionObject* object, int childIndex) const;
    bool QueryAccepts(const Collider& collider, uint32_t layerMask, bool hitTriggers,
                      const Rigidbody* ignore = nullptr) const;
    void Overlap(btCollisionShape& shape, const btTransform& pose, uint32_t layerMask, bool hitTriggers,
                 std::vector<Collider*>& found);
    std::optional<RaycastHit> Sweep(const btConvexShape& shape, const Vec3& from, const Quat& rotation,
                                    const Vec3& direction, float maxDistance, uint32_t layerMask, bool hitTriggers,
                                    const Rigidbody* ignore);
    Vec3 VelocityAt(const Collider& collider, const Vec3& point) const;

    std::unique_ptr<Bullet> bt_;
    Vec3 gravity_{0, -9.81f, 0};
    std::vector<Collider*> colliders_;
    size_t firstAsleep_ = 0;  // colliders_ from here on sleep
    size_t sleepSweep_ = 0;   // where the slow sweep of the sleepers goes on
    std::vector<Rigidbody*> bodies_;
    std::vector<Ref<Collider>> resolveQueue_;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
    bool pending_ = false;
    uint32_t nextSerial_ = 1;
    ContactTracker tracker_;
    PhysicsEventQueue events_;
    std::vector<ContactTracker::ZoneChange> zoneChanges_;
    std::vector<ContactTracker::Touch> begunContacts_;
};

} // namespace engine
