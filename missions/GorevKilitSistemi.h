#pragma once
#include <array>

#include "core/PrefsKeys.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// On the mission selection screen: hides the entry of every mission still locked, that is whose
// lock key reads 0 or is missing. Other entries keep the state the screen gives them.
class GorevKilitSistemi : public engine::Behaviour {
public:
    // Each mission's entry on the screen (Gorev1..30 in scene data).
    std::array<engine::Ref<engine::SceneObject>, Keys::MissionCount> Gorev;

    void OnFirstFrame() override;
};
