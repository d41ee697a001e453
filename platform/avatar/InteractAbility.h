#pragma once
#include "engine/core/Handle.h"
#include "platform/avatar/Ability.h"

namespace platform::avatar {

class Interactable;

// An ability started by interacting with something: when the avatar has detected an
// Interactable and the player gives the interact input, the controller starts the first of the
// character's interact abilities that accepts it; the next interact input tries to stop it.
// Started any other way (TryStartAbility), it starts only with an accepted interactable
// detected. While it runs, DetectedObject() is the interactable's object it started with.
class InteractAbility : public Ability {
public:
    // Accepts interactables with the same id.
    int interactionId = 0;

    engine::SceneObject* DetectedObject() const { return detected_.Get(); }
    // Whether this ability deals with `target`; by default, by its id.
    virtual bool AcceptsInteractable(const Interactable& target) const;

private:
    friend class AvatarController;
    engine::Ref<engine::SceneObject> detected_;
};

} // namespace platform::avatar
