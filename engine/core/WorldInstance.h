#pragma once
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace engine {

// The one behaviour of type T that the rest of the game reaches through T's instance accessor
// (the career manager, the shop, the driving HUD): kept by the world rather than in a static, so
// every world, each test's included, starts without one. The one holder of such instances;
// things the world owns outright (the UI, the mixer) are its services instead.
template <class T>
struct WorldInstanceSlot : WorldService {
    Ref<T> instance;
};

template <class T>
Ref<T>& WorldInstance() {
    return World::Current().Service<WorldInstanceSlot<T>>().instance;
}

// The instance now, or null with none (or no world at all, as while a world is torn down).
template <class T>
T* CurrentWorldInstance() {
    return World::Exists() ? WorldInstance<T>().Get() : nullptr;
}

// Called as `self` goes: forgets it unless a newer instance has taken its place. Nothing to do
// once the world itself is gone.
template <class T>
void ForgetWorldInstance(const T* self) {
    if (!World::Exists()) return;
    Ref<T>& current = WorldInstance<T>();
    if (current == self) current.Reset();
}

} // namespace engine
