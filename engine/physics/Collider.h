#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of every collider. A collider on an object with a Rigidbody, or on a descendant of one
// (the nearest body wins), moves as part of that body; any other collider is static and follows
// its object when a script moves it. Triggers don't collide: they report zone events instead.
//
// Plain fields (size, radius, isTrigger...) may be changed at any time; the simulation picks the
// change up at the next physics step (or PhysicsWorld::SyncTransforms).
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;

    int Layer() const;
    Rigidbody* AttachedRigidbody() const { return body_; }
    bool InSimulation() const { return world_ != nullptr; }
    // World-space box around the collider at its object's current pose.
    Bounds WorldBounds() const;
    // The point of the collider nearest to `worldPoint`; the point itself when it lies inside.
    // Mesh colliders are surfaces, so they always answer a point on a triangle.
    Vec3 ClosestPoint(const Vec3& worldPoint) const;

    void OnObjectActivated() override;
    void OnObjectDeactivated() override;

protected:
    // Everything the built shape depends on apart from the object's scale; a change rebuilds it.
    struct ShapeKey {
        std::array<float, 8> values{};
        uint64_t revision = 0;
        bool operator==(const ShapeKey&) const = default;
    };
    virtual ShapeKey CurrentShapeKey() const = 0;
    // A Bullet shape with the object's world scale baked in, centred on ShapeOrigin. Null when
    // there is nothing to collide with (an empty mesh). `onBody`: the shape moves with a
    // body, where a mesh is reduced to its convex hull (contacts inside a compound only name
    // the child reliably for convex children).
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool onBody) = 0;
    // Where the shape's own origin sits in the object's frame (turned with it, not scaled), metres.
    virtual Vec3 ShapeOrigin(const Vec3& scale) const = 0;
    // Box around the collider in the object's frame.
    virtual Bounds LocalBounds(const Vec3& scale) const = 0;
    // `localPoint` and the answer are in the object's frame.
    virtual Vec3 ClosestPointLocal(const Vec3& localPoint, const Vec3& scale) const = 0;
    // Types with a tighter box than the turned LocalBounds override this.
    virtual Bounds ComputeWorldBounds(const Vec3& position, const Quat& rotation, const Vec3& scale) const;
    // Static colliders only move with their object; terrains ignore their body.
    virtual bool CanJoinBody() const { return true; }

    // For data the per-step check does not watch (mesh vertices, terrain resolution): the shape
    // is rebuilt before the next step or query.
    void MarkShapeChanged();
    PhysicsWorld* Simulation() const { return world_; }
    // The collider's own Bullet object when it is not part of a body's compound shape.
    btCollisionObject* StandaloneObject() const { return standaloneInWorld_ ? object_.get() : nullptr; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class ContactTracker;
    friend class CollisionFilter;

    PhysicsWorld* world_ = nullptr;
    size_t worldIndex_ = 0;     // place in the simulation's collider list
    uint32_t serial_ = 0;       // join order: sorts pairs and events deterministically
    Rigidbody* body_ = nullptr;
    int childIndex_ = -1;       // index in the body's compound shape, -1 when not in it

    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_; // used when static or a trigger
    bool standaloneInWorld_ = false;
    bool resolveQueued_ = false;

    // What the current shape and placement were built from.
    ShapeKey builtKey_;
    Vec3 builtScale_;
    bool builtTrigger_ = false;
    bool builtOnBody_ = false;
    bool built_ = false;
    uintptr_t parentChain_ = 0;
    // The object's transform version when a step last found everything as built: while it
    // stays (and the shape and trigger flag do), the step has nothing to look at again.
    uint64_t checkedTransform_ = ~uint64_t(0);
    // Steps in a row the check found nothing to do; a standalone collider sleeps after a while.
    uint32_t quietChecks_ = 0;
    Vec3 placedPosition_;       // object pose the standalone object was placed from
    Quat placedRotation_;
    Vec3 relativePosition_;     // object pose relative to the body's object
    Quat relativeRotation_;
    Vec3 bodyLocalPosition_;    // shape frame in the body's centre-of-mass frame
    Quat bodyLocalRotation_;
};

} // namespace engine
