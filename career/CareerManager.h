#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

// Knows the career's worlds and owns their level lock and star keys. One per game run; it
// outlives scene loads so the world the player picked in the menu is still current in the
// level scene.
class CareerManager : public engine::Behaviour {
public:
    std::vector<std::string> WorldsPrefsIds;
    std::vector<int> WorldsLevelsNumber;
    std::vector<std::string> WorldsSceneName;
    int CurrentWorldId = 0;

    // The run's manager, or null before one has started.
    static CareerManager* Instance();

    std::string GetWorldPrefsID(int worldId) const;
    int GetWorldLevelsNumber(int worldId) const;
    std::string GetWorldSceneName(int worldId) const;
    void SetWorldData(int worldId);

    int GetLevelStars(int level) const;
    int GetLevelLockedState(int level) const;
    void SetLevelStars(int level, int stars);
    void SetLevelLockedState(int level, int state);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
};
