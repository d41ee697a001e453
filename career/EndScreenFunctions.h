#pragma once
#include "engine/core/Behaviour.h"

// The end screen's own buttons: home, replay and the next level through the career's worlds.
class EndScreenFunctions : public engine::Behaviour {
public:
    int gameplayType = 0;

    void GoHome();
    void Reply();
    void NextLevel();

    void OnFirstFrame() override;

private:
    bool movedOn_ = false; // one step on per end screen, however often NEXT is tapped
};
