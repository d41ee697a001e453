#include "driving/DrivingHudCover.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

void DrivingHudCover::OnActivated() {
    toRestore_.clear();
    PutAway();
}

// The HUD may be brought up under the panel (the start sequence ends, another panel closes):
// it goes away again before the frame is drawn, and returns with the rest.
void DrivingHudCover::OnLateFrame() { PutAway(); }

void DrivingHudCover::PutAway() {
    for (const auto& ref : covered) {
        engine::SceneObject* o = ref.Get();
        if (!o || !o->activeSelf()) continue;
        if (std::none_of(toRestore_.begin(), toRestore_.end(), [o](const auto& r) { return r.Get() == o; }))
            toRestore_.push_back(ref);
        o->SetActive(false);
    }
}

void DrivingHudCover::OnDeactivated() {
    for (const auto& ref : toRestore_)
        if (engine::SceneObject* o = ref.Get()) o->SetActive(true);
    toRestore_.clear();
}

REFLECT_TYPE(DrivingHudCover) { FIELD(covered); }
