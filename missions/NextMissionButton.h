#pragma once
#include "engine/core/Behaviour.h"

class GorevSecimi;

// The NEXT button of the mission panels: plays the mission after the one just run when the
// game scene has its course and its lock key lets it be played; otherwise back to the menu,
// where the list shows what is open.
class NextMissionButton : public engine::Behaviour {
public:
    engine::Ref<GorevSecimi> Secim; // the game scene's course switch, which also selects missions

    // The mission NEXT would start, or 0 when it goes to the menu.
    int NextMission() const;
    void SelectNext();
};
