#include "engine/physics/PhysicsEvent.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

bool StillSimulated(const Ref<Collider>& ref) {
    const Collider* c = ref.Get();
    return c && c->InSimulation() && !c->IsPendingDestroy() && c->Owner() && !c->Owner()->IsPendingDestroy();
}

bool Receives(const Behaviour& b) {
    return b.IsLive() && b.HasRunFirstFrame() && !b.IsPendingDestroy() && !b.Owner()->IsPendingDestroy();
}

void Call(Behaviour& behaviour, const PhysicsEvent& event, Collider& other, const Impact& impact) {
    switch (event.kind) {
    case PhysicsEvent::Kind::ZoneEnter: behaviour.OnZoneEnter(other); break;
    case PhysicsEvent::Kind::ZoneStay: behaviour.OnZoneStay(other); break;
    case PhysicsEvent::Kind::ZoneExit: behaviour.OnZoneExit(other); break;
    case PhysicsEvent::Kind::Impact: behaviour.OnImpact(impact); break;
    }
}

// False once the event has lost one of its colliders.
bool DeliverToSide(const PhysicsEvent& event, const Ref<Collider>& self, const Ref<Collider>& other,
                   const Impact& impact) {
    if (!StillSimulated(self) || !StillSimulated(other)) return false;
    Collider* collider = self.Get();
    Ref<SceneObject> objects[2] = {collider->Owner(), nullptr};
    if (Rigidbody* body = collider->AttachedRigidbody(); body && body->Owner() != collider->Owner())
        objects[1] = body->Owner();
    for (const Ref<SceneObject>& objectRef : objects) {
        // Index by index: a handler may add components to the object it runs on.
        for (size_t i = 0;; ++i) {
            SceneObject* object = objectRef.Get();
            if (!object || i >= object->Components().size()) break;
            auto* behaviour = dynamic_cast<Behaviour*>(object->Components()[i].get());
            if (!behaviour || !Receives(*behaviour)) continue;
            if (!StillSimulated(self) || !StillSimulated(other)) return false;
            Call(*behaviour, event, *other.Get(), impact);
        }
    }
    return true;
}

} // namespace

void PhysicsEventQueue::Deliver() {
    // Handlers may cause new events (a query or a teleport does not, but be safe): those wait
    // for the next dispatch.
    delivering_.swap(events_);
    for (const PhysicsEvent& event : delivering_) {
        if (DeliverToSide(event, event.a, event.b, event.impactForA))
            DeliverToSide(event, event.b, event.a, event.impactForB);
    }
    delivering_.clear();
}

} // namespace engine
