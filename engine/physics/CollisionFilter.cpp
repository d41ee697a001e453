/*
 * Decides which pairs Bullet should consider, by reading the owner behind each collision object.
 * Describe reduces both sides to the same few flags, and the pair test uses nothing else.
 */
#include "engine/physics/CollisionFilter.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

CollisionFilter::Participant CollisionFilter::Describe(const btCollisionObject& object) {
    Participant p;
    // The tag tells which type the untyped user pointer holds, so the two must be set together.
    switch (object.getUserIndex()) {
    case kColliderObject: {
        const auto* c = static_cast<const Collider*>(object.getUserPointer());
        p.known = true;
        p.body = c->body_;
        // Uses the flag the shape was built with, so a fresh change to isTrigger has no effect
        // until the rebuild.
        p.trigger = c->builtTrigger_;
        break;
    }
    case kBodyObject: {
        const auto* b = static_cast<const Rigidbody*>(object.getUserPointer());
        p.known = true;
        p.body = b;
        p.dynamicBody = !b->appliedKinematic_;
        p.emptyBody = b->children_.empty();
        break;
    }
    default: break;
    }
    return p;
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const Participant a = Describe(*static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const Participant b = Describe(*static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a.known || !b.known || a.emptyBody || b.emptyBody) return false;
    if (!a.body && !b.body) return false;
    if (a.body == b.body) return false;
    // Must come before the last test, because collider objects never set dynamicBody.
    if (a.trigger || b.trigger) return true;
    return a.dynamicBody || b.dynamicBody;
}

} // namespace engine
