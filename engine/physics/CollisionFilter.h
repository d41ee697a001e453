#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;

// Tags on the user index of every Bullet object the simulation owns; the user pointer is then
// the Collider or the Rigidbody.
enum BulletObjectTag : int { kUntaggedObject = -1, kColliderObject = 1, kBodyObject = 2 };

// Which pairs Bullet looks at. Nothing happens between two colliders that have no body (static
// scenery, zones placed in the level), so those pairs are never made: a zone only reports what
// has a rigid body, kinematic or not, or what a zone on a body passes over. A body never meets
// itself. Two solid sides need at least one non-kinematic body to be worth a contact.
class CollisionFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    struct Participant {
        const Rigidbody* body = nullptr;
        bool known = false;
        bool trigger = false;
        bool dynamicBody = false; // the Rigidbody's own compound object, not kinematic
        bool emptyBody = false;   // the Rigidbody's own object while it has no solid collider
    };
    static Participant Describe(const btCollisionObject& object);
};

} // namespace engine
