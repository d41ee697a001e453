#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {

class Collider;

// Zone and impact events found during a step, held until the world's dispatch turn.
struct PhysicsEvent {
    enum class Kind { ZoneExit, ZoneEnter, ZoneStay, Impact };
    Kind kind = Kind::ZoneEnter;
    Ref<Collider> a;
    Ref<Collider> b;
    Impact impactForA; // impacts only: what a's side learns about b
    Impact impactForB;
};

// Delivers each event to the behaviours on both colliders' objects and on the objects of their
// bodies, once per object: first a's side (told about b), then b's side. Before every call it
// checks again that both colliders are still simulated and not being destroyed, and that the
// behaviour is live and has had its first frame, so a handler may destroy or deactivate
// anything, the other party included.
class PhysicsEventQueue {
public:
    void Push(PhysicsEvent event) { events_.push_back(std::move(event)); }
    void Deliver();
    void Clear() { events_.clear(); }
    size_t Size() const { return events_.size(); }

private:
    std::vector<PhysicsEvent> events_;
    std::vector<PhysicsEvent> delivering_;
};

} // namespace engine
