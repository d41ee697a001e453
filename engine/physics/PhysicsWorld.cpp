/*
 * Keeps a Bullet world in step with the scene: colliders become static objects, compound children
 * of a rigid body, or separately placed triggers. Changes are queued and settled by SyncPending,
 * which resolves colliders first and then rebuilds the compounds of changed bodies. A step checks
 * colliders, applies settings and forces, runs Bullet, writes poses back to the objects and
 * gathers events, which wait for DispatchEvents. The collider list is split at firstAsleep_ into
 * an awake and a sleeping part, so still scenery costs little. Ray and overlap queries settle
 * queued changes first, then filter what they hit by trigger and layer.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/InertiaBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeMargins.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;

namespace {

// A cheap fingerprint of an object's ancestors: a change means it was re-parented, which may
// hand its colliders to another body.
uintptr_t ParentChain(const SceneObject& object) {
    // Each ancestor is mixed in by xor and then multiply, so their order counts as well as their
    // identity. An object without a parent keeps the start value. The value is made of addresses
    // and means nothing outside this run.
    uintptr_t h = 0x9e3779b97f4a7c15ull;
    for (const SceneObject* p = object.Parent(); p; p = p->Parent())
        h = (h ^ reinterpret_cast<uintptr_t>(p)) * 0x100000001b3ull;
    return h;
}

// The object's pose in its body's object frame (turned with it, scaled by it), from local values
// only, so it stays bit-identical while the body moves.
void PoseInBody(const SceneObject& object, const SceneObject& bodyObject, Vec3& position, Quat& rotation) {
    if (&object == &bodyObject) {
        position = {};
        rotation = Quat::Identity();
        return;
    }
    position = object.LocalPosition();
    rotation = object.LocalRotation();
    // Climbs to just below the body's object, applying each ancestor's scale, then its turn, then
    // its offset. Without turns, local x 1 under a parent of scale 2 at x 3 gives 1 * 2 + 3 = 5.
    for (const SceneObject* a = object.Parent(); a && a != &bodyObject; a = a->Parent()) {
        position = a->LocalRotation() * position.Scaled(a->LocalScale()) + a->LocalPosition();
        rotation = a->LocalRotation() * rotation;
    }
    // Bullet's body pose holds no scale, so the body object's own scale has to go into the offset:
    // 5 becomes 10 under a world scale of 2.
    position = position.Scaled(bodyObject.WorldScale());
}

// Computed from the shape and the present transform, so it is right even when the broadphase still
// holds an older box.
Bounds AabbOf(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    return {FromBt(lo), FromBt(hi)};
}

} // namespace

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>()) {
    bt_->world.setGravity(ToBt(gravity_));
    // Static colliders are only re-boxed when they move, which the sync does itself.
    bt_->world.setForceUpdateAllAabbs(false);
    // The pair cache keeps just a pointer to the filter, which lives beside it in the same bundle.
    bt_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&bt_->filter);
}

// The world does not own its colliders and bodies, so they are unhooked here and can join another
// world later. They leave the Bullet world while it still exists.
PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        if (SceneObject* o = c->Owner(); o && o->GetTransformWatcher() == this) o->SetTransformWatcher(nullptr);
        if (c->standaloneInWorld_) bt_->world.removeCollisionObject(c->object_.get());
        c->standaloneInWorld_ = false;
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->childIndex_ = -1;
        c->resolveQueued_ = false;
    }
    for (Rigidbody* b : bodies_) {
        if (b->inBulletWorld_) bt_->world.removeRigidBody(b->body_.get());
        b->inBulletWorld_ = false;
        b->world_ = nullptr;
        b->members_.clear();
        b->children_.clear();
        // The body must let go of the compound before the compound is freed, or it would keep a
        // dangling shape pointer.
        b->body_->setCollisionShape(b->emptyShape_.get());
        b->compound_.reset();
        b->compoundDirty_ = true;
    }
    colliders_.clear();
    bodies_.clear();
    // Bullet goes first, because something in it may still point at a retired shape.
    bt_.reset();
    retiredShapes_.clear();
}

PhysicsWorld& PhysicsWorld::Get() { return Get(World::Current()); }

// Finds the world's simulation or installs a new one. A simulation of another type is replaced,
// with a warning.
PhysicsWorld& PhysicsWorld::Get(World& world) {
    if (auto* physics = dynamic_cast<PhysicsWorld*>(world.Physics())) return *physics;
    if (world.Physics()) Log::Warning("PhysicsWorld replaces the simulation that was installed in the world");
    auto owned = std::make_unique<PhysicsWorld>();
    // Taken before the pointer is moved away; moving a unique_ptr does not move the object, so the
    // reference stays good.
    PhysicsWorld& physics = *owned;
    world.SetPhysics(std::move(owned));
    return physics;
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    gravity_ = gravity;
    bt_->world.setGravity(ToBt(gravity));
    // Bullet only updates awake bodies; a change of gravity should also wake the sleepers.
    for (Rigidbody* b : bodies_) {
        // Goes by the applied settings, not the public ones. A useGravity changed since the last
        // sync is picked up by ApplyBodySettings, which reads the new gravity_.
        if (!b->appliedGravity_ || b->appliedKinematic_) continue;
        b->body_->setGravity(ToBt(gravity));
        if (b->inBulletWorld_) b->body_->activate(true);
    }
}

// Membership -------------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    // Only registers the collider; its shape is built by the next SyncPending. The world and the
    // slot must be set before WakeUp, which reads both.
    c.world_ = this;
    // Serials keep growing and give compounds and overlap results an order that does not depend on
    // slots, which get swapped around.
    c.serial_ = nextSerial_++;
    c.worldIndex_ = colliders_.size();
    // The end of the list belongs to the sleeping part, so WakeUp has to bring the newcomer over.
    // With 5 colliders and firstAsleep_ at 3, it lands in slot 5, swaps with slot 3, and
    // firstAsleep_ becomes 4.
    colliders_.push_back(&c);
    c.quietChecks_ = 0;
    WakeUp(c);
    QueueResolve(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    // Read before Detach, which resets childIndex_ to -1.
    const bool wasChild = c.childIndex_ >= 0;
    Detach(c);
    // Its body's compound still points at the shape until it is rebuilt.
    if (wasChild && c.shape_) {
        RetireShape(std::move(c.shape_));
        // The shape is gone, so the next Resolve has to build one even if the key and scale still
        // match.
        c.built_ = false;
    }
    tracker_.Forget(c);
    WakeUp(c); // to the awake part, whose last slot then takes the list's last collider
    // Two swaps keep both parts without gaps. With 6 colliders, firstAsleep_ at 4 and c in slot 1,
    // c goes to slot 3, firstAsleep_ drops to 3, and c then trades places with the sleeper in slot
    // 5 and is popped.
    SwapColliderSlots(c.worldIndex_, firstAsleep_ - 1);
    --firstAsleep_;
    SwapColliderSlots(firstAsleep_, colliders_.size() - 1);
    colliders_.pop_back();
    if (SceneObject* o = c.Owner()) StopWatching(*o, c);
    c.world_ = nullptr;
    // An entry for c may still be in the queue; SyncPending skips it because this flag is down.
    c.resolveQueued_ = false;
}

void PhysicsWorld::QueueResolve(Collider& c) {
    WakeUp(c);
    // The flag keeps a collider from being queued twice, however many changes arrive before the
    // next sync.
    if (!c.resolveQueued_) {
        c.resolveQueued_ = true;
        resolveQueue_.emplace_back(&c);
    }
    pending_ = true;
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    b.world_ = this;
    b.serial_ = nextSerial_++;
    b.worldIndex_ = bodies_.size();
    bodies_.push_back(&b);
    b.members_.clear();
    b.children_.clear();
    b.compoundDirty_ = true;
    // Starts out equal to the object's pose, so the first sync does not take the difference for a
    // move made by a script.
    b.writtenPosition_ = b.Owner()->WorldPosition();
    b.writtenRotation_ = b.Owner()->WorldRotation();
    pending_ = true;
    // Colliders below it may belong to it now.
    b.Owner()->VisitDepthFirst([this](SceneObject& o) {
        // Queueing does not settle who owns a collider: Resolve searches upwards again, so one
        // below a nearer body stays with that body.
        for (const auto& component : o.Components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->world_ == this) QueueResolve(*c);
    });
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b.inBulletWorld_) bt_->world.removeRigidBody(b.body_.get());
    b.inBulletWorld_ = false;
    // Members are unhooked by hand and not through Detach, which erases from members_ and would
    // upset this loop. QueueResolve leaves members_ alone.
    for (Collider* c : b.members_) {
        if (c->standaloneInWorld_) bt_->world.removeCollisionObject(c->object_.get());
        c->standaloneInWorld_ = false;
        c->body_ = nullptr;
        c->childIndex_ = -1;
        QueueResolve(*c); // they stay behind as static colliders
    }
    b.members_.clear();
    b.children_.clear();
    b.body_->setCollisionShape(b.emptyShape_.get());
    b.compound_.reset();
    b.compoundDirty_ = true;
    // The last body fills the gap, so removal does not shift the list but does change its order.
    // The moved body's index must follow, or its own removal would later take out another body.
    const size_t i = b.worldIndex_;
    bodies_[i] = bodies_.back();
    bodies_[i]->worldIndex_ = i;
    bodies_.pop_back();
    b.world_ = nullptr;
}

// Holds a replaced shape until SyncPending has rebuilt the compounds, since an old compound may
// still point at it as a child.
void PhysicsWorld::RetireShape(std::unique_ptr<btCollisionShape> shape) { retiredShapes_.push_back(std::move(shape)); }

// For ground whose surface changed in place. The cached pairs hold contact data computed against
// the old surface, so that data is dropped and Bullet works it out again; sleeping bodies in the
// area are woken, as they would otherwise go on resting on what was there.
void PhysicsWorld::GroundChanged(Collider& ground, const Bounds& area) {
    if (ground.standaloneInWorld_) {
        if (btBroadphaseProxy* proxy = ground.object_->getBroadphaseHandle())
            bt_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &bt_->dispatcher);
    }
    WakeBodiesIn(area);
}

// Compares boxes, not shapes, so a sleeper that is merely near the area may wake too.
void PhysicsWorld::WakeBodiesIn(const Bounds& area) {
    for (Rigidbody* b : bodies_) {
        if (!b->inBulletWorld_ || !b->IsSleeping()) continue;
        if (AabbOf(*b->body_).Intersects(area)) b->body_->activate(true);
    }
}

// Sync -------------------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() { SyncScene(0); }

// The order matters: changed settings mark compounds dirty, collider checks queue more work,
// SyncPending settles both, and only then are settings and motion applied to bodies that have
// their final shape and mass. With zero seconds, poses are synced but forces and queued moves keep
// waiting.
void PhysicsWorld::SyncScene(float seconds) {
    for (Rigidbody* b : bodies_) {
        // Both settings reach deep into the compound: the children are placed relative to the
        // centre of mass, and the kinematic state decides mass, flags and activation. Either
        // change therefore asks for a full rebuild.
        if (b->isKinematic != b->appliedKinematic_ || !(b->centerOfMass == b->appliedCenterOfMass_)) {
            b->compoundDirty_ = true;
            pending_ = true;
        }
    }
    // A step looks at the awake colliders; an explicit sync (no time passing) at every one.
    CheckColliders(seconds == 0);
    SyncPending();
    for (Rigidbody* b : bodies_) {
        ApplyBodySettings(*b, false);
        SyncBodyMotion(*b, seconds);
    }
}

namespace {
// Half a second of steps with nothing to do puts a standalone collider to sleep.
constexpr uint32_t kQuietChecksBeforeSleep = 30;
// Each step the sweep looks at this share of the sleepers, so each is seen within 64 steps.
constexpr size_t kSleepSweepShare = 64;
} // namespace

void PhysicsWorld::CheckColliders(bool everyOne) {
    // Walks the awake part, which can shrink during the loop, so the end is read again on each
    // turn.
    for (size_t i = 0; i < firstAsleep_;) {
        Collider& c = *colliders_[i];
        const bool quiet = CheckCollider(c);
        c.quietChecks_ = quiet ? c.quietChecks_ + 1 : 0;
        // Colliders on a body do not go to sleep here. The slot test skips a collider that was
        // moved elsewhere in the list during its own check.
        if (c.worldIndex_ == i && quiet && !c.body_ && c.quietChecks_ >= kQuietChecksBeforeSleep) {
            PutToSleep(c); // the last awake one moves into slot i: look at it next
            continue;
        }
        ++i;
    }
    // The sleepers share the cost between steps: 640 of them give 640 / 64 = 10 looks a step, and
    // fewer than 128 give one.
    const size_t asleep = colliders_.size() - firstAsleep_;
    if (asleep == 0) return;
    // What the sweep finds changed wakes up, leaving the sleepers' part.
    size_t looks = everyOne ? asleep : std::max<size_t>(1, asleep / kSleepSweepShare);
    for (; looks > 0 && firstAsleep_ < colliders_.size(); --looks) {
        // The sleeping part grows and shrinks between looks, so a cursor that has fallen outside
        // it starts again at the first sleeper.
        if (sleepSweep_ < firstAsleep_ || sleepSweep_ >= colliders_.size()) sleepSweep_ = firstAsleep_;
        Collider& c = *colliders_[sleepSweep_];
        // The cursor stays put after a wake-up, because the swap brings another sleeper into this
        // slot. If c was the first sleeper, the slot now belongs to the awake part and the next
        // look resets the cursor.
        if (CheckCollider(c)) ++sleepSweep_;
        else WakeUp(c);
    }
}

// Every move inside the list goes through here, which keeps each collider's worldIndex_ equal to
// its real slot.
void PhysicsWorld::SwapColliderSlots(size_t a, size_t b) {
    if (a == b) return;
    std::swap(colliders_[a], colliders_[b]);
    colliders_[a]->worldIndex_ = a;
    colliders_[b]->worldIndex_ = b;
}

// Swaps the collider with the last awake one and lowers the border by one. From then on the world
// relies on the transform watcher and the slow sweep to hear of changes.
void PhysicsWorld::PutToSleep(Collider& c) {
    if (c.worldIndex_ >= firstAsleep_) return;
    SceneObject* o = c.Owner();
    // Reading the pose leaves it clean, so its next change is told.
    (void)o->WorldPosition();
    o->SetTransformWatcher(this);
    SwapColliderSlots(c.worldIndex_, firstAsleep_ - 1);
    --firstAsleep_;
}

// The reverse of PutToSleep: c trades places with the first sleeper and the border rises by one.
// Nothing happens if c is awake already or belongs to another world. The quiet count starts again
// from zero.
void PhysicsWorld::WakeUp(Collider& c) {
    if (c.world_ != this || c.worldIndex_ < firstAsleep_) return;
    SwapColliderSlots(c.worldIndex_, firstAsleep_);
    ++firstAsleep_;
    c.quietChecks_ = 0;
}

// Just wakes the object's colliders; the move itself is handled when CheckColliders next reaches
// them.
void PhysicsWorld::OnWorldTransformChanged(SceneObject& object) {
    for (const auto& component : object.Components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->world_ == this) WakeUp(*c);
}

// An object has one watcher for all its colliders, so it is taken off only when no other collider
// of this world remains there. The leaving one has to be left out by name, since its world_ is
// still set at this point.
void PhysicsWorld::StopWatching(SceneObject& object, const Collider& leaving) {
    if (object.GetTransformWatcher() != this) return;
    for (const auto& component : object.Components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c != &leaving && c->world_ == this) return;
    object.SetTransformWatcher(nullptr);
}

void PhysicsWorld::SyncPending() {
    if (!pending_) return;
    // Lowered before the work, so a request raised during it stays up for the next call.
    pending_ = false;
    // Runs by index and reads the size on each turn, so entries added while resolving are handled
    // as well.
    for (size_t i = 0; i < resolveQueue_.size(); ++i) {
        Collider* c = resolveQueue_[i].Get();
        // Skips colliders that were destroyed, removed or moved to another world after they were
        // queued.
        if (!c || c->world_ != this || !c->resolveQueued_) continue;
        c->resolveQueued_ = false;
        Resolve(*c);
    }
    // Compounds are rebuilt after all colliders are resolved, so a body that gains ten colliders
    // is rebuilt once and not ten times.
    resolveQueue_.clear();
    for (Rigidbody* b : bodies_)
        if (b->compoundDirty_) RebuildCompound(*b);
    retiredShapes_.clear();
}

// Returns true only when nothing has changed since the last completed check. A standalone move is
// carried out here at once; a change of shape, scale, parent or pose on a body is queued for
// Resolve.
bool PhysicsWorld::CheckCollider(Collider& c) {
    const SceneObject* o = c.Owner();
    if (!o || c.resolveQueued_) return false;
    // A reparenting, a move or a new scale all move the transform version on. A city's
    // thousands of still colliders stop here.
    const bool shapeAsBuilt = c.isTrigger == c.builtTrigger_ && c.CurrentShapeKey() == c.builtKey_;
    if (shapeAsBuilt && o->TransformVersion() == c.checkedTransform_) return true;
    // The version alone does not say what changed, so the costlier comparisons run now. Scale is
    // baked into the shape, and a new parent may mean another body; both need Resolve, not just a
    // new pose.
    if (!shapeAsBuilt || ParentChain(*o) != c.parentChain_ || !(o->WorldScale() == c.builtScale_)) {
        QueueResolve(c);
        return false;
    }
    if (!c.shape_) return false;
    if (!c.body_) {
        const Vec3 position = o->WorldPosition();
        const Quat rotation = o->WorldRotation();
        if (!(position == c.placedPosition_) || !(rotation == c.placedRotation_)) PlaceStandalone(c, position, rotation);
    } else if (o != c.body_->Owner()) {
        Vec3 position;
        Quat rotation;
        // The pose relative to the body is compared, so a body carrying its colliders along does
        // not queue them. A real difference means that a compound child has to move.
        PoseInBody(*o, *c.body_->Owner(), position, rotation);
        if (!(position == c.relativePosition_) || !(rotation == c.relativeRotation_)) {
            QueueResolve(c);
            return false;
        }
    }
    // Recorded only once the move has been dealt with; the queued cases return earlier and are
    // looked at again after Resolve. This check still counts as not quiet, and the next one can
    // stop at the version test.
    c.checkedTransform_ = o->TransformVersion();
    return false;
}

// Searches from the collider's own object upwards, so the nearest body wins. Bodies outside this
// world are passed over, and null means the collider stands alone.
Rigidbody* PhysicsWorld::FindBodyFor(const Collider& c) const {
    for (const SceneObject* o = c.Owner(); o; o = o->Parent())
        for (const auto& component : o->Components())
            if (auto* b = dynamic_cast<Rigidbody*>(component.get()); b && b->world_ == this) return b;
    return nullptr;
}

// Takes the collider out of Bullet and off its body. A trigger on a body needs both parts, as it
// has its own collision object and is also a member.
void PhysicsWorld::Detach(Collider& c) {
    if (c.standaloneInWorld_) {
        bt_->world.removeCollisionObject(c.object_.get());
        c.standaloneInWorld_ = false;
    }
    if (Rigidbody* b = c.body_) {
        auto& members = b->members_;
        members.erase(std::remove(members.begin(), members.end(), &c), members.end());
        // The slot is emptied and not erased, so the other children keep the indices that the
        // present compound reports until it is rebuilt.
        if (c.childIndex_ >= 0 && size_t(c.childIndex_) < b->children_.size()) b->children_[size_t(c.childIndex_)] = nullptr;
        b->compoundDirty_ = true;
        pending_ = true;
        c.body_ = nullptr;
        c.childIndex_ = -1;
    }
}

// Decides which body, if any, the collider belongs to, rebuilds its shape when needed and hooks it
// in. Starting with Detach means that every outcome begins from the same unhooked state.
void PhysicsWorld::Resolve(Collider& c) {
    SceneObject* o = c.Owner();
    Detach(c);
    Rigidbody* body = c.CanJoinBody() ? FindBodyFor(c) : nullptr;
    const Vec3 scale = o->WorldScale();
    const Collider::ShapeKey key = c.CurrentShapeKey();
    const bool onBody = body != nullptr;
    // The shape is kept when nothing it was built from has changed, for instance after a move to
    // another parent with the same world scale. onBody counts because a mesh is a hull on a body
    // and a triangle surface elsewhere.
    if (!c.built_ || !(key == c.builtKey_) || !(scale == c.builtScale_) || c.isTrigger != c.builtTrigger_ ||
        onBody != c.builtOnBody_) {
        if (c.shape_) RetireShape(std::move(c.shape_));
        c.shape_ = c.BuildShape(scale, onBody);
        // OverlapCallback finds the collider through this pointer.
        if (c.shape_) c.shape_->setUserPointer(&c);
        c.builtKey_ = key;
        c.builtScale_ = scale;
        c.builtTrigger_ = c.isTrigger;
        c.builtOnBody_ = onBody;
        // Set even when BuildShape returned null, so a broken mesh is not built and logged again
        // until its key, scale, trigger flag or body state changes.
        c.built_ = true;
    }
    c.parentChain_ = ParentChain(*o);
    if (!c.shape_) return;
    if (body) {
        // Here the collider merely becomes a member. RebuildCompound later makes it a child of the
        // compound or, if it is a trigger, gives it an object of its own.
        c.body_ = body;
        body->members_.push_back(&c);
        body->compoundDirty_ = true;
        pending_ = true;
        PoseInBody(*o, *body->Owner(), c.relativePosition_, c.relativeRotation_);
    } else {
        AddStandalone(c);
    }
}

// Serves colliders without a body and triggers riding on one. The collision object is kept between
// uses; the shape, flags and pose are set afresh each time.
void PhysicsWorld::AddStandalone(Collider& c) {
    if (!c.object_) c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *c.object_;
    object.setCollisionShape(c.shape_.get());
    object.setUserPointer(&c);
    // The user index tells ColliderAt and the query callbacks whether the user pointer is a
    // Collider or a Rigidbody, so the two must be set as a pair.
    object.setUserIndex(kColliderObject);
    int flags = c.body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.builtTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Static scenery sleeps so Bullet leaves its box alone; pieces riding on a body stay awake so
    // they keep meeting sleeping things.
    object.forceActivationState(c.body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (!c.body_) {
        const SceneObject* o = c.Owner();
        PlaceStandalone(c, o->WorldPosition(), o->WorldRotation());
    } else {
        // A trigger on a body takes its pose from the Bullet body and not from its own object, so
        // RebuildCompound places the body before adding triggers.
        object.setWorldTransform(c.body_->body_->getWorldTransform() * ToBt(c.bodyLocalPosition_, c.bodyLocalRotation_));
    }
    bt_->world.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c.standaloneInWorld_ = true;
    // A sleeping body would not notice a collider that appears in or beside it.
    WakeBodiesIn(AabbOf(object));
}

void PhysicsWorld::PlaceStandalone(Collider& c, const Vec3& position, const Quat& rotation) {
    btCollisionObject& object = *c.object_;
    // Taken before the move, so bodies that rested on the collider at its old place can be woken
    // and fall.
    const Bounds before = c.standaloneInWorld_ ? AabbOf(object) : Bounds{};
    const btTransform pose = ToBt(position + rotation * c.ShapeOrigin(c.builtScale_), rotation);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    // Remembered without the shape's origin offset, because CheckCollider compares these with the
    // object's own pose.
    c.placedPosition_ = position;
    c.placedRotation_ = rotation;
    if (c.standaloneInWorld_) {
        // Static boxes are not refreshed by Bullet in this world, so without this call the
        // broadphase would go on using the old place.
        bt_->world.updateSingleAabb(&object);
        WakeBodiesIn(before);
        WakeBodiesIn(AabbOf(object));
    }
}

// Builds a body's collision shape, inertia and Bullet settings again from its members. The body
// leaves the Bullet world for the work and is added back with its new shape, mass and pose.
void PhysicsWorld::RebuildCompound(Rigidbody& b) {
    b.compoundDirty_ = false;
    btRigidBody& rb = *b.body_;
    if (b.inBulletWorld_) {
        bt_->world.removeRigidBody(&rb);
        b.inBulletWorld_ = false;
    }
    // Members are stored in the order they were resolved; sorting by serial gives the same
    // children in the same order after each rebuild.
    std::sort(b.members_.begin(), b.members_.end(), [](const Collider* x, const Collider* y) { return x->serial_ < y->serial_; });
    // The first argument turns on Bullet's bounding tree inside the compound, here from 9 members
    // up.
    auto compound = std::make_unique<btCompoundShape>(b.members_.size() > 8, int(b.members_.size()));
    b.children_.clear();
    const Vec3 com = b.centerOfMass;
    InertiaBuilder inertia;
    for (Collider* c : b.members_) {
        // Bullet puts a body's origin at its centre of mass, so children are placed from there: a
        // part at x 2 with the centre at x 0.5 sits at x 1.5.
        c->bodyLocalPosition_ = c->relativePosition_ + c->relativeRotation_ * c->ShapeOrigin(c->builtScale_) - com;
        c->bodyLocalRotation_ = c->relativeRotation_;
        c->childIndex_ = -1;
        // Triggers have their local pose set above for FollowBody but add neither a child shape
        // nor inertia.
        if (c->builtTrigger_) continue;
        // children_ and the compound must be filled in step, because ColliderAt uses Bullet's
        // child index to look into children_.
        c->childIndex_ = int(b.children_.size());
        b.children_.push_back(c);
        compound->addChildShape(ToBt(c->bodyLocalPosition_, c->bodyLocalRotation_), c->shape_.get());
        inertia.Add(*c->shape_, c->bodyLocalPosition_, c->bodyLocalRotation_);
    }
    b.unitInertia_ = inertia.UnitInertia();
    rb.setCollisionShape(b.children_.empty() ? static_cast<btCollisionShape*>(b.emptyShape_.get()) : compound.get());
    // Assigned after the body has been given its new shape, since this frees the old compound.
    b.compound_ = std::move(compound);

    // Fast bodies sweep a sphere well inside themselves so they do not pass through thin walls.
    if (!b.children_.empty()) {
        // A body of 2 x 1 x 0.4 m has a smallest half side of 0.2, so the sweep begins when a step
        // moves it more than 0.2 m, with a sphere of radius 0.1.
        btVector3 lo, hi;
        b.compound_->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float smallest = std::min({half.x(), half.y(), half.z()});
        rb.setCcdMotionThreshold(smallest);
        rb.setCcdSweptSphereRadius(smallest * 0.5f);
    } else {
        // A threshold of zero turns the sweep off; there is no solid shape to sweep for.
        rb.setCcdMotionThreshold(0);
    }

    // Both applied values must be set before the calls below: ApplyBodySettings reads the
    // kinematic state and PlaceBody the centre of mass.
    b.appliedKinematic_ = b.isKinematic;
    b.appliedCenterOfMass_ = com;
    // Forced, because the inertia may have changed with the shapes while the mass stayed the same.
    ApplyBodySettings(b, true);
    rb.forceActivationState(b.appliedKinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rb.setDeactivationTime(0);
    PlaceBody(b, b.Owner()->WorldPosition(), b.Owner()->WorldRotation(), true);
    bt_->world.addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inBulletWorld_ = true;
    // Adding a body hands it the world's gravity.
    rb.setGravity(b.appliedGravity_ && !b.appliedKinematic_ ? ToBt(gravity_) : btVector3(0, 0, 0));

    // Runs after the body has its pose, from which AddStandalone places the triggers. Those
    // already in the world are brought along by FollowBody.
    for (Collider* c : b.members_)
        if (c->builtTrigger_ && !c->standaloneInWorld_) AddStandalone(*c);
    FollowBody(b);
}

// Compares the public settings with the last applied ones, so an unchanged body costs a few
// comparisons per step. A change of the kinematic state is not handled here but by a rebuild.
void PhysicsWorld::ApplyBodySettings(Rigidbody& b, bool force) {
    btRigidBody& rb = *b.body_;
    const bool kinematic = b.appliedKinematic_;
    const float mass = kinematic ? 0.0f : b.SafeMass();
    if (force || mass != b.appliedMass_) {
        // Inertia is stored per kilogram, so a new mass only scales it: 0.1 per kilogram at 20 kg
        // gives 2 kg·m². A mass of zero is how Bullet marks a body that forces cannot move.
        rb.setMassProps(mass, kinematic ? btVector3(0, 0, 0) : ToBt(b.unitInertia_ * mass));
        // setMassProps marks a massless body static; kinematic is what it is.
        int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setCollisionFlags(flags);
        // setMassProps changes the local inertia; the world tensor used to turn torque into spin
        // has to be refreshed separately.
        rb.updateInertiaTensor();
        b.appliedMass_ = mass;
    }
    if (force || b.useGravity != b.appliedGravity_) {
        b.appliedGravity_ = b.useGravity;
        // The flag stops Bullet from handing the world's gravity to this body when it is added or
        // when the world's gravity changes.
        rb.setFlags(b.useGravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(b.useGravity && !kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
        if (b.inBulletWorld_) rb.activate(true);
    }
    if (force || b.constraints != b.appliedConstraints_) {
        b.appliedConstraints_ = b.constraints;
        rb.setLinearFactor(ToBt(b.LinearFactor()));
        rb.setAngularFactor(ToBt(b.AngularFactor()));
        // A newly locked axis has a factor of 0, so this also removes the speed the body already
        // had along or around it.
        rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
        rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
    }
}

// Takes the object's pose and moves the Bullet body, whose origin is the centre of mass, to match.
// A body in the world also gets a new box and is woken.
void PhysicsWorld::PlaceBody(Rigidbody& b, const Vec3& position, const Quat& rotation, bool teleport) {
    btRigidBody& rb = *b.body_;
    const btTransform pose = ToBt(position + rotation * b.appliedCenterOfMass_, rotation);
    rb.setWorldTransform(pose);
    // Without a teleport the interpolation transform stays at the old pose. Bullet derives a
    // kinematic body's velocity from the difference, which lets a moved platform push what it
    // touches.
    if (teleport) rb.setInterpolationWorldTransform(pose);
    rb.updateInertiaTensor();
    // Noting the pose as written keeps SyncBodyMotion from taking it for a move made from outside.
    b.writtenPosition_ = position;
    b.writtenRotation_ = rotation;
    if (b.inBulletWorld_) {
        bt_->world.updateSingleAabb(&rb);
        rb.activate(true);
    }
}

// Brings pose changes from the object or from queued move requests to the body, then turns the
// gathered forces into velocity. The second half needs a step with time in it.
void PhysicsWorld::SyncBodyMotion(Rigidbody& b, float seconds) {
    btRigidBody& rb = *b.body_;
    SceneObject* o = b.Owner();
    Vec3 position = o->WorldPosition();
    Quat rotation = o->WorldRotation();
    if (!IsFinite(position) || !IsFinite(rotation)) {
        // A script wrote a broken pose: the object goes back to where the body is.
        b.ReportNonFinite("pose");
        o->SetWorldRotation(b.writtenRotation_);
        o->SetWorldPosition(b.writtenPosition_);
        // Read back from the object and not copied, so rounding in the setters does not look like
        // another move below.
        position = b.writtenPosition_ = o->WorldPosition();
        rotation = b.writtenRotation_ = o->WorldRotation();
    }
    bool placed = false;
    // A queued move takes precedence over a pose written to the object, and whichever of position
    // and rotation was not requested comes from the object. It waits for a step, because a
    // kinematic move needs a time span to have a velocity.
    if ((b.movePosition_ || b.moveRotation_) && seconds > 0) {
        PlaceBody(b, b.movePosition_.value_or(position), b.moveRotation_.value_or(rotation), !b.appliedKinematic_);
        // The object itself has not moved yet; for a kinematic body this flag makes AfterStep copy
        // the new pose to it.
        b.moveWrites_ = true;
        b.movePosition_.reset();
        b.moveRotation_.reset();
        placed = true;
    } else if (!(position == b.writtenPosition_) || !(rotation == b.writtenRotation_)) {
        // The object was moved outside the simulation, so the body jumps there without gaining
        // velocity from the distance.
        PlaceBody(b, position, rotation, true);
        placed = true;
    }
    if (placed) FollowBody(b);
    // An explicit sync ends here and leaves the gathered forces for the next real step.
    if (seconds <= 0) return;

    if (!b.appliedKinematic_) {
        const float mass = b.SafeMass();
        // Forces and impulses are divided by mass, while accelerations and velocity changes are
        // not. For 2 kg, an impulse of 1 and a force of 10 over 0.02 s give (1 + 0.2) / 2 = 0.6
        // m/s.
        const Vec3 dv = (b.impulse_ + b.force_ * seconds) / mass + b.acceleration_ * seconds + b.velocityChange_;
        const Vec3 dw = FromBt(rb.getInvInertiaTensorWorld() * ToBt(b.angularImpulse_ + b.torque_ * seconds)) +
                        b.angularAcceleration_ * seconds + b.angularVelocityChange_;
        // Without a push the body is left alone; activating it on each step would keep it from
        // falling asleep.
        if (!(dv == Vec3{}) || !(dw == Vec3{})) {
            rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(dv) * rb.getLinearFactor());
            rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(dw) * rb.getAngularFactor());
            rb.activate(true);
        }
    }
    // Cleared for kinematic bodies too, so forces given to one do not burst out when it becomes
    // dynamic.
    b.force_ = b.impulse_ = b.acceleration_ = b.velocityChange_ = {};
    b.torque_ = b.angularImpulse_ = b.angularAcceleration_ = b.angularVelocityChange_ = {};
    // Taken after any wake-up above and before the solver runs. The solver changes velocities at a
    // contact, so the impact speed has to come from these values.
    b.activeBeforeStep_ = rb.isActive();
    b.preStepVelocity_ = FromBt(rb.getLinearVelocity());
    b.preStepAngularVelocity_ = FromBt(rb.getAngularVelocity());
    b.preStepCenter_ = FromBt(rb.getCenterOfMassPosition());
}

// Moves the body's triggers, which are separate collision objects; solid children travel inside
// the compound. Their boxes are refreshed by hand, like those of static colliders.
void PhysicsWorld::FollowBody(Rigidbody& b) {
    const btTransform& pose = b.body_->getWorldTransform();
    for (Collider* c : b.members_) {
        if (!c->builtTrigger_ || !c->standaloneInWorld_) continue;
        c->object_->setWorldTransform(pose * ToBt(c->bodyLocalPosition_, c->bodyLocalRotation_));
        bt_->world.updateSingleAabb(c->object_.get());
    }
}

// Copies the result of the step back to the object, after drag and a check for broken numbers.
void PhysicsWorld::AfterStep(Rigidbody& b, float seconds) {
    if (!b.inBulletWorld_) return;
    btRigidBody& rb = *b.body_;
    // A body that slept through the step has no new pose to write, and a kinematic one has one
    // only after a queued move. Skipping the rest leaves the transform versions of still objects
    // alone.
    const bool writes = b.appliedKinematic_ ? b.moveWrites_ : b.activeBeforeStep_;
    b.moveWrites_ = false;
    if (!writes) return;
    if (!b.appliedKinematic_ && rb.isActive()) {
        // Dividing by 1 + drag * time slows the body without ever reversing it, however large the
        // drag: 2 over 0.02 s gives a factor of 1 / 1.04, about 0.96. Negative drag counts as
        // zero.
        rb.setLinearVelocity(rb.getLinearVelocity() * (1.0f / (1.0f + std::max(b.drag, 0.0f) * seconds)));
        rb.setAngularVelocity(rb.getAngularVelocity() * (1.0f / (1.0f + std::max(b.angularDrag, 0.0f) * seconds)));
    }
    const btTransform& pose = rb.getWorldTransform();
    if (!IsFinite(FromBt(pose.getOrigin())) || !IsFinite(FromBt(pose.getRotation())) ||
        !IsFinite(FromBt(rb.getLinearVelocity())) || !IsFinite(FromBt(rb.getAngularVelocity()))) {
        // The solver blew up on this body: it stays where it last was, at rest, rather than
        // handing NaN to its object and to everything it touches next step.
        b.ReportNonFinite("state from the solver");
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        PlaceBody(b, b.writtenPosition_, b.writtenRotation_, true);
        return;
    }
    const Quat rotation = FromBt(pose.getRotation());
    SceneObject* o = b.Owner();
    // Undoes the offset added by PlaceBody: the object's position is the centre of mass less the
    // turned centreOfMass offset.
    o->SetWorldRotation(rotation);
    o->SetWorldPosition(FromBt(pose.getOrigin()) - rotation * b.appliedCenterOfMass_);
    // Read back, so a later comparison sees exactly what the object holds.
    b.writtenPosition_ = o->WorldPosition();
    b.writtenRotation_ = o->WorldRotation();
    FollowBody(b);
}

// Step and events --------------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
    // Written this way round so that NaN is refused along with zero and negative times.
    if (!(seconds > 0)) return;
    SyncScene(seconds);
    // Zero substeps makes Bullet take one step of exactly this length, without saving up time or
    // interpolating. The forces above were computed for the same span.
    bt_->world.stepSimulation(seconds, 0, seconds);
    for (Rigidbody* b : bodies_) AfterStep(*b, seconds);
    // Reads the contacts left by this step and pairs them with the velocities saved before it.
    CollectEvents();
}

void PhysicsWorld::DispatchEvents() { events_.Deliver(); }

// Translates a Bullet object into the collider behind it. Null means an unknown object, a child
// detached since the last rebuild, or a body whose part cannot be told.
Collider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int childIndex) const {
    switch (object->getUserIndex()) {
    case kColliderObject: return static_cast<Collider*>(object->getUserPointer());
    case kBodyObject: {
        const auto& children = static_cast<Rigidbody*>(object->getUserPointer())->children_;
        if (childIndex >= 0 && size_t(childIndex) < children.size()) return children[size_t(childIndex)];
        // Without a usable child index the answer is clear only for a body with a single child.
        return children.size() == 1 ? children[0] : nullptr;
    }
    default: return nullptr;
    }
}

// Velocity of the collider's material at a world point, before the solver altered it; zero without
// a body. For a dynamic body spin adds to it: 3 rad/s about z at a point 2 m along x from the
// centre adds 6 m/s along y.
Vec3 PhysicsWorld::VelocityAt(const Collider& c, const Vec3& point) const {
    const Rigidbody* b = c.body_;
    if (!b || !b->inBulletWorld_) return {};
    if (b->appliedKinematic_) return b->PointVelocity(point);
    return b->preStepVelocity_ + Cross(b->preStepAngularVelocity_, point - b->preStepCenter_);
}

// Feeds this step's contact points to the tracker, which reports zone changes and newly begun
// contacts, and turns those into queued events. Zone events are pushed before impacts and so are
// delivered first.
void PhysicsWorld::CollectEvents() {
    tracker_.BeginStep();
    btCollisionDispatcher& dispatcher = bt_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* a = ColliderAt(m->getBody0(), pt.m_index0);
            Collider* b = ColliderAt(m->getBody1(), pt.m_index1);
            // Drops points whose collider cannot be found and those between a collider and itself.
            if (!a || !b || a == b) continue;
            if (a->builtTrigger_ || b->builtTrigger_) {
                // Bullet also keeps points that are close but still apart; a negative distance
                // means real overlap, which a zone needs.
                if (pt.getDistance() < 0) tracker_.AddZonePoint(*a, *b);
            } else {
                tracker_.AddContactPoint(*a, *b, pt.getDistance(),
                                         FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                                         FromBt(pt.m_normalWorldOnB));
            }
        }
    }
    // The two lists are members reused between steps, so the last step's entries have to go first.
    zoneChanges_.clear();
    begunContacts_.clear();
    tracker_.EndStep(zoneChanges_, begunContacts_);
    for (const auto& change : zoneChanges_) {
        PhysicsEvent event;
        event.kind = change.kind == ContactTracker::ZoneChangeKind::Enter  ? PhysicsEvent::Kind::ZoneEnter
                     : change.kind == ContactTracker::ZoneChangeKind::Stay ? PhysicsEvent::Kind::ZoneStay
                                                                           : PhysicsEvent::Kind::ZoneExit;
        event.a = change.a;
        event.b = change.b;
        events_.Push(std::move(event));
    }
    for (const auto& touch : begunContacts_) {
        PhysicsEvent event;
        event.kind = PhysicsEvent::Kind::Impact;
        event.a = touch.a;
        event.b = touch.b;
        // This is b's motion seen from a. If a moves at 5 m/s along x into a resting b, it is 0 -
        // 5 = -5 along x; b's side gets the negated velocity and normal.
        const Vec3 relative = VelocityAt(*touch.b, touch.point) - VelocityAt(*touch.a, touch.point);
        event.impactForA = {touch.b, touch.b->Owner(), touch.point, touch.normal, relative};
        event.impactForB = {touch.a, touch.a->Owner(), touch.point, -touch.normal, -relative};
        events_.Push(std::move(event));
    }
}

// Queries ----------------------------------------------------------------------------------------

bool PhysicsWorld::QueryAccepts(const Collider& c, uint32_t layerMask, bool hitTriggers, const Rigidbody* ignore) const {
    // Goes by the trigger state the shape was built with, which matches what is in the Bullet
    // world, and not by a flag changed since.
    if (c.world_ != this || (c.builtTrigger_ && !hitTriggers)) return false;
    if (ignore && c.body_ == ignore) return false;
    return layerMask == kAllLayers || (LayerBit(c.Layer()) & layerMask) != 0;
}

// Collects the nearest hit by two routes: boxes standing alone are tested exactly in
// needsCollision, while other shapes go through Bullet and addSingleResult. Raycast compares the
// two afterwards.
struct PhysicsWorld::RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsWorld& w, uint32_t mask, bool triggers, const Rigidbody* skip)
        : world(w), layerMask(mask), hitTriggers(triggers), ignore(skip) {
        // Picks Bullet's GJK convex cast over its default simplex-based one for convex shapes.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        switch (object->getUserIndex()) {
        case kColliderObject: {
            auto* collider = static_cast<Collider*>(object->getUserPointer());
            if (!world.QueryAccepts(*collider, layerMask, hitTriggers, ignore)) return false;
            // Bullet's iterative convex cast misses big boxes near their edges (a wheel on a
            // large ground box would lose the road there); boxes get an exact test instead.
            if (object->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                const auto* box = static_cast<const btBoxShape*>(object->getCollisionShape());
                btScalar fraction;
                btVector3 n;
                if (RayHitsBox(object->getWorldTransform(), box->getHalfExtentsWithMargin(), fraction, n) &&
                    fraction < boxFraction) {
                    boxFraction = fraction;
                    boxHit = collider;
                    boxNormal = n;
                }
                // The box has been dealt with, so Bullet must not test it a second time.
                return false;
            }
            return true;
        }
        case kBodyObject: return object->getUserPointer() != ignore; // its children are checked one by one
        default: return false;
        }
    }

    // Slab test in the box's own frame; false when the ray starts inside or misses.
    bool RayHitsBox(const btTransform& transform, const btVector3& half, btScalar& fraction, btVector3& normal) const {
        const btTransform inverse = transform.inverse();
        // The direction is not normalised, so the values below are fractions of the whole ray, as
        // Bullet's own hit fractions are.
        const btVector3 a = inverse(rayFrom), d = inverse(rayTo) - a;
        btScalar enter = 0, exit = 1;
        int axis = -1;
        btScalar sign = 0;
        for (int i = 0; i < 3; ++i) {
            // The ray runs along this pair of faces, so dividing is pointless: it either lies
            // between them for its whole length or misses.
            if (std::abs(d[i]) < btScalar(1e-12)) {
                if (a[i] < -half[i] || a[i] > half[i]) return false;
                continue;
            }
            // Fractions at which the ray crosses the two faces of this axis. With half size 1 and
            // a ray from x -3 to 5, they are 2 / 8 = 0.25 and 4 / 8 = 0.5, so it enters at 0.25
            // through the face at -1.
            const btScalar t1 = (-half[i] - a[i]) / d[i], t2 = (half[i] - a[i]) / d[i];
            const btScalar near = std::min(t1, t2), far = std::max(t1, t2);
            if (near > enter) {
                // The last face to be entered is where the ray meets the box, and its normal
                // points against the ray.
                enter = near;
                axis = i;
                sign = d[i] > 0 ? -1 : 1;
            }
            exit = std::min(exit, far);
            // Also rejects a box behind the start, where exit falls below 0, and one past the end,
            // where enter exceeds 1.
            if (enter > exit) return false;
        }
        if (axis < 0) return false;
        btVector3 local(0, 0, 0);
        local[axis] = sign;
        fraction = enter;
        normal = transform.getBasis() * local;
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Collider* c = world.ColliderAt(result.m_collisionObject, HitChild(result.m_localShapeInfo));
        // A body was let through as a whole by needsCollision, so the layer and trigger rules are
        // applied to its child here. A refused hit leaves the closest fraction as it was, so it
        // does not hide what lies behind it.
        if (!c || !world.QueryAccepts(*c, layerMask, hitTriggers, ignore) || result.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = c;
        // Bullet reports some normals in the object's frame; those are turned into world space, so
        // normal holds one kind of value.
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    const PhysicsWorld& world;
    uint32_t layerMask;
    bool hitTriggers;
    const Rigidbody* ignore;
    Collider* hit = nullptr;
    btVector3 normal{0, 0, 0};
    // Raycast must set both before the ray test, because RayHitsBox reads them.
    btVector3 rayFrom, rayTo;
    // The nearest box found by the exact test (boxes are tested while Bullet asks which
    // objects it should test, hence mutable).
    mutable btScalar boxFraction = 2;
    // Null until a box is hit. boxFraction starts at 2, beyond any fraction on the ray, so the
    // first box found is taken.
    mutable Collider* boxHit = nullptr;
    mutable btVector3 boxNormal{0, 0, 0};
};

// Finds the nearest accepted collider along the ray. The direction may have any length above zero;
// zero or non-finite input gives no hit.
std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                uint32_t layerMask, bool hitTriggers, const Rigidbody* ignore) {
    const float length = direction.Length();
    if (!(length > 0) || !(maxDistance > 0) || !IsFinite(origin) || !IsFinite(direction)) return std::nullopt;
    // Settles queued shape and body changes but does not look for objects that have moved;
    // SyncTransforms does that.
    SyncPending();
    // The cap keeps the end point finite when a caller asks for an infinite distance.
    const float distance = std::min(maxDistance, kMaxQueryDistance);
    const Vec3 unit = direction / length;
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * distance);
    RayCallback callback(*this, layerMask, hitTriggers, ignore);
    callback.rayFrom = from;
    callback.rayTo = to;
    bt_->world.rayTest(from, to, callback);
    // The two routes do not know of each other's hits, so the smaller fraction wins here. On a tie
    // Bullet's hit stays.
    if (callback.boxHit && (!callback.hit || callback.boxFraction < callback.m_closestHitFraction)) {
        callback.hit = callback.boxHit;
        callback.m_closestHitFraction = callback.boxFraction;
        callback.normal = callback.boxNormal;
    }
    if (!callback.hit) return std::nullopt;
    RaycastHit hit;
    hit.collider = callback.hit;
    hit.rigidbody = callback.hit->AttachedRigidbody();
    // The fraction is of the capped length: 0.25 on a 40 m ray is 10 m.
    hit.distance = callback.m_closestHitFraction * distance;
    hit.point = origin + unit * hit.distance;
    hit.normal = FromBt(callback.normal).Normalized();
    return hit;
}

struct PhysicsWorld::OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const PhysicsWorld& w, const btCollisionObject& p, uint32_t mask, bool triggers,
                    std::vector<Collider*>& out)
        : world(w), probe(p), layerMask(mask), hitTriggers(triggers), found(out) {}

    // Filters standalone colliders early. A body passes as a whole, since its children may lie on
    // different layers, and they are filtered in addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kColliderObject)
            return world.QueryAccepts(*static_cast<const Collider*>(object->getUserPointer()), layerMask, hitTriggers);
        return object->getUserIndex() == kBodyObject;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // A positive distance is a gap. Exact touching, at zero, counts as overlap.
        if (point.getDistance() > 0) return 0;
        // Bullet may hand over the pair in either order, so the probe's side has to be found
        // before the other can be read.
        const bool probeFirst = wrap0->getCollisionObject() == &probe;
        const btCollisionObjectWrapper* other = probeFirst ? wrap1 : wrap0;
        Collider* c = nullptr;
        // Our shapes carry their collider; a triangle of a mesh is a temporary child of one.
        for (const btCollisionObjectWrapper* w = other; w && !c; w = w->m_parent)
            c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer());
        // When no shape up the chain names its collider, the child index on the side away from the
        // probe is used instead.
        if (!c) c = world.ColliderAt(other->getCollisionObject(), probeFirst ? index1 : index0);
        // A collider is added once per contact point, so found may hold repeats until Overlap
        // removes them.
        if (c && world.QueryAccepts(*c, layerMask, hitTriggers)) found.push_back(c);
        return 0;
    }

    const PhysicsWorld& world;
    const btCollisionObject& probe;
    uint32_t layerMask;
    bool hitTriggers;
    std::vector<Collider*>& found;
};

// Shared by the box and sphere queries. The probe is a temporary object that is not added to the
// world, so it neither wakes bodies nor raises events.
void PhysicsWorld::Overlap(btCollisionShape& shape, const btTransform& pose, uint32_t layerMask, bool hitTriggers,
                           std::vector<Collider*>& found) {
    found.clear();
    SyncPending();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback callback(*this, probe, layerMask, hitTriggers, found);
    bt_->world.contactTest(&probe, callback);
    // Sorting puts repeats of a collider side by side, which unique needs, and returns results in
    // the order the colliders were added, whatever order Bullet found them in.
    std::sort(found.begin(), found.end(), [](const Collider* x, const Collider* y) { return x->serial_ < y->serial_; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                                uint32_t layerMask, bool hitTriggers) {
    if (!IsFinite(center) || !IsFinite(halfExtents)) return {};
    // Negative extents count by their size, and tiny ones are raised to the smallest allowed, so a
    // flat box still makes a usable shape.
    const btVector3 half(std::max(std::abs(halfExtents.x), kMinShapeExtent), std::max(std::abs(halfExtents.y), kMinShapeExtent),
                         std::max(std::abs(halfExtents.z), kMinShapeExtent));
    btBoxShape box(half);
    // Bullet keeps a box's outer size when its margin changes, so this does not enlarge the
    // queried space.
    box.setMargin(ConvexMarginFor(std::min({half.x(), half.y(), half.z()})));
    std::vector<Collider*> found;
    Overlap(box, ToBt(center, rotation.Normalized()), layerMask, hitTriggers, found);
    return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, bool hitTriggers) {
    std::vector<Collider*> found;
    OverlapSphere(center, radius, found, layerMask, hitTriggers);
    return found;
}

// Fills the caller's vector, whose memory can be reused between calls. It is emptied before the
// input check, so a refused query does not leave old results behind.
void PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& found, uint32_t layerMask,
                                 bool hitTriggers) {
    found.clear();
    if (!IsFinite(center) || !std::isfinite(radius)) return;
    btSphereShape sphere(std::max(std::abs(radius), kMinShapeExtent));
    Overlap(sphere, ToBt(center, Quat::Identity()), layerMask, hitTriggers, found);
}

} // namespace engine
