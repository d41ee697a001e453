#include "core/CarLook.h"

#include "engine/core/WorldInstance.h"

CarLook* CarLook::Current() {
    if (!engine::World::Exists()) return nullptr;
    return engine::WorldInstance<CarLook>().Get();
}

void CarLook::BecomeCurrent() { engine::WorldInstance<CarLook>() = this; }

void CarLook::StopBeingCurrent() { engine::ForgetWorldInstance<CarLook>(this); }
