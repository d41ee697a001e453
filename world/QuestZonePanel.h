#pragma once
#include "engine/core/SceneObject.h"

class QuestScreen;

// What the quest zones do to the panels they open.
namespace QuestZonePanel {

inline void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

// The quest screen on the zone's panel, or null for a panel without one.
QuestScreen* ScreenOn(const engine::Ref<engine::SceneObject>& panel);

} // namespace QuestZonePanel
