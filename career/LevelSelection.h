#pragma once
#include "core/Component.h"

// The level-selection screen of the menu: the mode buttons that write the game context, and
// the level grid of the chosen career.
class LevelSelection : public engine::Behaviour {
public:
    int gameplayType = 0;

    // Mode buttons.
    void StartCareer();
    void StartFreeRide();
    void StartFreeRideMulti();
    void StartMegaRampMulti();
    void PlayAsCop();
    void PlayAsRacer();
    void SetGameplayType(int type);
    void LoadGameScene();

private:
    // Lays out the grid of the career that SetGameplayType chose.
    void ShowWorldGrid(int type);
};
