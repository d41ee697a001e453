#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// The level-selection screen of the menu: the mode buttons that write the game context, and
// the level grid of the chosen career.
class LevelSelection : public engine::Behaviour {
public:
    int gameplayType = 0;

    // The level grid.
    int totalLevels = 0;
    int current_level = 0;
    int currentTab = 0;
    engine::Ref<engine::SceneObject> parent;
    engine::Ref<engine::SceneObject> previous_btn;
    engine::Ref<engine::SceneObject> next_btn;
    int levelsPerTab = 3;

    // Mode buttons.
    void StartCareer();
    void StartFreeRide();
    void StartFreeRideMulti();
    void StartMegaRampMulti();
    void PlayAsCop();
    void PlayAsRacer();
    void SetGameplayType(int type);
    void LoadGameScene();

    // Level grid.
    void SetWorldData(int levels);
    void NextPage();
    void PreviousPage();
    void SelectedCell(engine::SceneObject* grid, engine::SceneObject* cell, int index);
    // What a cell's tap calls first: selects that cell by its own level.
    void SelectCell(engine::SceneObject* cell);
    void StartGame();
    void SetLevels();
    void NavigationState();
    int LastPage() const;

    void OnActivated() override;

private:
    // Lays out the grid of the career that SetGameplayType chose.
    void ShowWorldGrid(int type);
};
