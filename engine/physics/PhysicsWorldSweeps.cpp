// Shape casts and penetration queries of the PhysicsWorld: what a character controller or a
// camera that must not pass through walls asks of the scene.
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Angles.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeMargins.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;

namespace {

// The rotation that turns the capsule's own axis (Y) onto `axis` (unit).
Quat UpTo(const Vec3& axis) {
    // Rounding can push the dot product of two unit vectors slightly past 1 or -1, where acos
    // returns NaN, so it is clamped first.
    const float d = std::clamp(Dot(Vec3::Up(), axis), -1.0f, 1.0f);
    // Near parallel, the cross product below is almost zero and gives no usable axis to normalize;
    // the capsule is then treated as upright.
    if (d > 0.99999f) return Quat::Identity();
    // Pointing straight down, the cross product vanishes as well, but a half turn about any
    // horizontal axis will do. AxisAngle takes degrees.
    if (d < -0.99999f) return Quat::AxisAngle(Vec3::Right(), 180);
    // For axis (1, 0, 0), d is 0, so this turns 90 degrees about (0, 0, -1), which carries up onto
    // +X.
    return Quat::AxisAngle(Cross(Vec3::Up(), axis).Normalized(), std::acos(d) * kRadToDeg);
}

// A capsule between the centres of its end spheres: where its middle is, how it is turned and
// the length of its spine.
struct CapsulePose {
    Vec3 center;
    Quat rotation;
    // Distance between the two sphere centres, without the round ends; 0 when the centres
    // coincide.
    float spine = 0;
};
// Points (0, 0, 0) and (0, 2, 0) give centre (0, 1, 0), spine 2 and no rotation. Callers check
// that the points are finite first.
CapsulePose PoseOf(const Vec3& point1, const Vec3& point2) {
    const Vec3 axis = point2 - point1;
    const float length = axis.Length();
    CapsulePose pose;
    pose.center = (point1 + point2) * 0.5f;
    pose.spine = length;
    // Coinciding points have no direction and would divide by zero here; the capsule is then just
    // a sphere, so no rotation is needed.
    pose.rotation = length > 1e-6f ? UpTo(axis / length) : Quat::Identity();
    return pose;
}

} // namespace

// Filters candidates twice, by whole object in needsCollision and by single collider in
// addSingleResult, and keeps the nearest accepted hit. It lives only for one query, as it holds a
// reference to the world.
struct PhysicsWorld::SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const PhysicsWorld& w, uint32_t mask, bool triggers, const Rigidbody* skip)
        : world(w), layerMask(mask), hitTriggers(triggers), ignore(skip) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        switch (object->getUserIndex()) {
        case kColliderObject:
            return world.QueryAccepts(*static_cast<const Collider*>(object->getUserPointer()), layerMask, hitTriggers,
                                      ignore);
        case kBodyObject:
            return object->getUserPointer() != ignore; // its children are checked one by one
        default:
            return false;
        }
    }

    // A refused hit leaves m_closestHitFraction as it was, so a collider that the query does not
    // accept cannot hide an accepted one behind it. At equal fractions the later report replaces
    // the earlier one.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        Collider* c = world.ColliderAt(result.m_hitCollisionObject, HitChild(result.m_localShapeInfo));
        if (!c || !world.QueryAccepts(*c, layerMask, hitTriggers, ignore) ||
            result.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hit = c;
        // A normal given in the hit object's own space is turned by that object's basis only; it
        // is a direction, so the position must not be added.
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Despite its name, Bullet gives this point in world space, so unlike the normal it needs
        // no conversion.
        point = result.m_hitPointLocal;
        return result.m_hitFraction;
    }

    const PhysicsWorld& world;
    uint32_t layerMask;
    bool hitTriggers;
    const Rigidbody* ignore;
    Collider* hit = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

std::optional<RaycastHit> PhysicsWorld::Sweep(const btConvexShape& shape, const Vec3& from, const Quat& rotation,
                                              const Vec3& direction, float maxDistance, uint32_t layerMask,
                                              bool hitTriggers, const Rigidbody* ignore) {
    const float length = direction.Length();
    // Written as negated comparisons so that NaN lengths and distances are refused along with zero
    // and negative ones.
    if (!(length > 0) || !(maxDistance > 0) || !IsFinite(from) || !IsFinite(direction)) return std::nullopt;
    // Colliders that joined since the last step must be in the Bullet world before it is asked.
    SyncPending();
    const float distance = std::min(maxDistance, kMaxQueryDistance);
    const Vec3 unit = direction / length;
    SweepCallback callback(*this, layerMask, hitTriggers, ignore);
    // Both ends use the same rotation, so the shape slides along without turning.
    bt_->world.convexSweepTest(&shape, ToBt(from, rotation), ToBt(from + unit * distance, rotation), callback);
    if (!callback.hit) return std::nullopt;
    RaycastHit hit;
    hit.collider = callback.hit;
    hit.rigidbody = callback.hit->AttachedRigidbody();
    // The fraction is relative to the clipped sweep, so it must be scaled by `distance`, not
    // `maxDistance`: a fraction of 0.25 over 20 metres is 5 metres.
    hit.distance = callback.m_closestHitFraction * distance;
    hit.point = FromBt(callback.point);
    hit.normal = FromBt(callback.normal).Normalized();
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, uint32_t layerMask, bool hitTriggers,
                                                   const Rigidbody* ignore) {
    if (!std::isfinite(radius)) return std::nullopt;
    // A negative radius counts as its absolute value, and a tiny one is raised to kMinShapeExtent.
    const btSphereShape sphere(std::max(std::abs(radius), kMinShapeExtent));
    return Sweep(sphere, origin, Quat::Identity(), direction, maxDistance, layerMask, hitTriggers, ignore);
}

std::optional<RaycastHit> PhysicsWorld::CapsuleCast(const Vec3& point1, const Vec3& point2, float radius,
                                                    const Vec3& direction, float maxDistance, uint32_t layerMask,
                                                    bool hitTriggers, const Rigidbody* ignore) {
    // Checked before PoseOf, since Sweep looks at the centre and direction but not at the rotation
    // or the spine.
    if (!IsFinite(point1) || !IsFinite(point2) || !std::isfinite(radius)) return std::nullopt;
    const CapsulePose pose = PoseOf(point1, point2);
    // Bullet's capsule height is the distance between the sphere centres, not the full length:
    // spine 1 with radius 0.5 is 2 metres from tip to tip.
    const btCapsuleShape capsule(std::max(std::abs(radius), kMinShapeExtent), pose.spine);
    return Sweep(capsule, pose.center, pose.rotation, direction, maxDistance, layerMask, hitTriggers, ignore);
}

// Bullet may report several contact points for one collider; Keep folds them into one entry each,
// written straight into the caller's array.
struct PhysicsWorld::PenetrationCallback final : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const PhysicsWorld& w, const btCollisionObject& p, uint32_t mask, const Rigidbody* skip,
                        Penetration* found, size_t room)
        : world(w), probe(p), layerMask(mask), ignore(skip), out(found), capacity(room) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        switch (object->getUserIndex()) {
        case kColliderObject:
            return world.QueryAccepts(*static_cast<const Collider*>(object->getUserPointer()), layerMask, false,
                                      ignore);
        case kBodyObject:
            return object->getUserPointer() != ignore;
        default:
            return false;
        }
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Bullet's distance is negative where shapes overlap: -0.03 becomes a depth of 0.03.
        // Points that merely touch or are still apart are dropped by the next line.
        const float depth = -point.getDistance();
        if (!(depth > 0)) return 0;
        // The probe may come as either side of the pair, and both the collider lookup and the sign
        // of the normal depend on which.
        const bool probeFirst = wrap0->getCollisionObject() == &probe;
        const btCollisionObjectWrapper* other = probeFirst ? wrap1 : wrap0;
        Collider* c = nullptr;
        // Our shapes carry their collider; a triangle of a mesh is a temporary child of one.
        for (const btCollisionObjectWrapper* w = other; w && !c; w = w->m_parent)
            c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer());
        // No shape up the chain named a collider, so it is looked up from the object and the child
        // index on its side.
        if (!c) c = world.ColliderAt(other->getCollisionObject(), probeFirst ? index1 : index0);
        if (!c || !world.QueryAccepts(*c, layerMask, false, ignore)) return 0;
        // Bullet's normal points from the second object to the first.
        const Vec3 normal = FromBt(probeFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB).Normalized();
        Keep(Penetration{c, normal, depth});
        return 0;
    }

    // One entry per collider, its deepest; when full, a deeper one replaces the shallowest.
    void Keep(const Penetration& p) {
        for (size_t i = 0; i < count; ++i) {
            if (out[i].collider != p.collider) continue;
            if (p.depth > out[i].depth) out[i] = p;
            return;
        }
        if (count < capacity) {
            out[count++] = p;
            return;
        }
        // Reached with count 0 only when capacity is 0, where out[0] must not be read.
        if (count == 0) return;
        size_t shallowest = 0;
        for (size_t i = 1; i < count; ++i)
            if (out[i].depth < out[shallowest].depth) shallowest = i;
        // With room for two holding depths 0.1 and 0.3, a new collider at 0.2 replaces the 0.1.
        // The entries end up in no particular depth order.
        if (p.depth > out[shallowest].depth) out[shallowest] = p;
    }

    const PhysicsWorld& world;
    const btCollisionObject& probe;
    uint32_t layerMask;
    const Rigidbody* ignore;
    // Caller's storage with room for `capacity` entries; only the first `count` are written.
    Penetration* out;
    size_t capacity;
    size_t count = 0;
};

size_t PhysicsWorld::CapsulePenetrations(const Vec3& point1, const Vec3& point2, float radius, Penetration* out,
                                         size_t capacity, uint32_t layerMask, const Rigidbody* ignore) {
    if (!out || capacity == 0 || !IsFinite(point1) || !IsFinite(point2) || !std::isfinite(radius)) return 0;
    SyncPending();
    const CapsulePose pose = PoseOf(point1, point2);
    btCapsuleShape capsule(std::max(std::abs(radius), kMinShapeExtent), pose.spine);
    // A temporary object used just for this test. It keeps a plain pointer to the capsule, which
    // therefore has to outlive it.
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(ToBt(pose.center, pose.rotation));
    PenetrationCallback callback(*this, probe, layerMask, ignore, out, capacity);
    bt_->world.contactTest(&probe, callback);
    return callback.count;
}

} // namespace engine
