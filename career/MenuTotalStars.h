#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
}
class LevelSelection;

// A world button of the menu: shows the world's star count and keeps the world locked until
// the player has earned enough stars over all worlds.
class MenuTotalStars : public engine::Behaviour {
public:
    int Id = 0;
    engine::Ref<engine::Text> WorldStarsStats;
    engine::Ref<engine::Text> WolrdStarsUnlockStats;
    int TotalWorldStarsNeeded = 0;
    engine::Ref<engine::SceneObject> LockPanel;
    engine::Ref<LevelSelection> LevelSelection_;

    // The open button's tap: shows this world's levels in the grid.
    void ShowWorldLevels();

    void OnFirstFrame() override;
};
