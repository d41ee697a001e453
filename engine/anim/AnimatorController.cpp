/*
 * Turns the names of states and parameters into indices by searching in order; the first match
 * wins, and -1 means none.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

int AnimatorLayer::FindState(std::string_view nameOrPath) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == nameOrPath) return int(i);
    // "Base Layer.Idle" names the state of this layer called "Idle".
    if (nameOrPath.size() <= name.size() + 1 || nameOrPath.substr(0, name.size()) != name || nameOrPath[name.size()] != '.')
        return -1;
    // For "Base Layer.Idle" the layer's name takes 10 characters and the dot 1, so the state's
    // name starts at 11.
    const std::string_view state = nameOrPath.substr(name.size() + 1);
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

} // namespace engine
