/*
 * Combines the enabled flag, the owner's activity and pending destruction into one live state, and
 * fires the hooks when that state changes. SetEnabled and the hierarchy walk both end in
 * UpdateLive, which works the state out afresh, so repeated calls without a change do nothing. The
 * scheduling helpers forward to the current world's scheduler.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an owner or a world only the flag is stored; the next UpdateLive takes it into
    // account.
    if (!Owner() || !World::Exists()) return;
    // Only an activation walk still on its way to this behaviour leaves it uncreated on an
    // active object; the walk gets here and runs OnCreated before OnActivated.
    if (!created_) return;
    UpdateLive(World::Current());
}

// Lifecycle steps ---------------------------------------------------------------------------------

void Behaviour::Create() {
    if (created_) return;
    created_ = true;
    OnCreated();
}

void Behaviour::UpdateLive(World& world) {
    SetLive(enabled_ && Owner()->activeInHierarchy() && !IsPendingDestroy(), world);
}

void Behaviour::SetLive(bool live, World& world) {
    if (live == live_) return;
    // Stored before the hook runs, so a hook may re-enter: SetEnabled(false) inside OnActivated
    // finds live_ true and runs OnDeactivated nested within it.
    live_ = live;
    if (live) {
        world.BehaviourBecameLive(*this);
        OnActivated();
    } else {
        world.BehaviourStoppedLive(*this);
        OnDeactivated();
    }
}

void Behaviour::Destroyed(World& world) {
    // Comes before the created_ check, so sequences end even for a behaviour that never got
    // OnCreated.
    if (sequenceCount_ > 0) world.scheduler().StopAllOf(*this);
    if (!created_) return;
    created_ = false; // OnDestroyed runs once
    OnDestroyed();
}

// Scheduling helpers --------------------------------------------------------------------------------

uint64_t Behaviour::StartSequence(TimedSequence sequence) {
    return World::Current().scheduler().Start(*this, std::move(sequence));
}
void Behaviour::StopSequence(uint64_t id) { World::Current().scheduler().Stop(id); }
void Behaviour::StopAllSequences() { World::Current().scheduler().StopAllOf(*this); }
void Behaviour::CallLater(const std::string& method, double seconds) {
    World::Current().scheduler().CallLater(*this, method, seconds);
}
void Behaviour::CancelCallLater(const std::string& method) { World::Current().scheduler().CancelCallLater(*this, method); }
bool Behaviour::IsCallLaterPending(const std::string& method) const {
    return World::Current().scheduler().IsCallPending(*this, method);
}

} // namespace engine
