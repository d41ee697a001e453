#pragma once
#include "engine/core/Behaviour.h"

namespace platform::avatar {

// Marks an object the walking avatar can interact with (a car's door, a switch). The object also
// carries a trigger collider: the avatar detects it when that trigger lies within its reach in
// front of it, and the interact input starts the avatar's interact ability that accepts it.
// Disabled, it is not detected.
class Interactable : public engine::Behaviour {
public:
    // Which interact abilities accept it: those with the same id.
    int interactionId = 0;
};

} // namespace platform::avatar
