#pragma once
#include "engine/core/Behaviour.h"

namespace platform::avatar {

class AvatarController;

// Something the walking avatar does besides walking: using an item, driving a car, riding
// along on a moving object. An ability is a behaviour on the character's object; its
// AvatarController starts and stops it (TryStartAbility / TryStopAbility) and asks the abilities
// already running whether they allow it. Game code derives its own kinds and overrides the
// hooks below, which the controller calls:
//  - ShouldBlockAbilityStart(starting): asked of each running ability when `starting` wants to
//    start; true keeps it from starting.
//  - AbilityStarted(): it has started (IsActive() is already true).
//  - CanStopAbility(): asked when something tries to stop it; false keeps it running.
//  - CanForceStopAbility(): the same for a forced stop (another ability or the game insisting).
//  - AbilityStopped(force): it has stopped (IsActive() is already false).
// An ability that is disabled or on an inactive object does not start; one that is running
// goes on until it is stopped.
class Ability : public engine::Behaviour {
public:
    virtual bool ShouldBlockAbilityStart(Ability* /*starting*/) { return false; }
    virtual void AbilityStarted() {}
    virtual bool CanStopAbility() { return true; }
    virtual bool CanForceStopAbility() { return true; }
    virtual void AbilityStopped(bool /*force*/) {}
    // Asked of the ability itself before it starts; false keeps it from starting.
    virtual bool CanStartAbility() { return true; }

    bool IsActive() const { return active_; }
    // The controller of the character this ability belongs to (on its object or above it).
    AvatarController* Controller() const;

    // Reflected for buttons and scripts: the ability's own controller tries to start or stop it.
    void StartAbility();
    void StopAbility();

private:
    friend class AvatarController;
    bool active_ = false;
};

} // namespace platform::avatar
