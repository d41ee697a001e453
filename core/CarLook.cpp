/*
 * Registers the latest activated car as the world's current one, for callers to look up.
 */
#include "core/CarLook.h"

#include "engine/core/WorldInstance.h"

CarLook* CarLook::Current() {
    return engine::CurrentWorldInstance<CarLook>();
}

void CarLook::BecomeCurrent() { engine::WorldInstance<CarLook>() = this; }

void CarLook::StopBeingCurrent() { engine::ForgetWorldInstance<CarLook>(this); }
