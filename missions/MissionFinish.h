#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
}

// A won mission's ending, shared by the finish line and the collecting courses: the
// mission-complete panel comes up, the course HUD, driving controls and pause button go, the
// next mission's lock key is written and the course's reward is paid. All of it happens once
// per run (one load of the game scene), however often the car touches the line or collects
// after the win, and however many finishers the run has: each of the eight detection objects
// that travel with the car carries its own collecting behaviour.
class MissionFinish : public engine::Behaviour {
public:
    // Scene data spells the panel's field with its Turkish letter.
    static constexpr const char* CompletePanelField = "GörevTamamlandi";

    engine::Ref<engine::SceneObject> GorevTamamlandi;      // the mission-complete panel
    engine::Ref<engine::SceneObject> DevredekiGorevObjesi; // the running mission's objects
    engine::Ref<engine::SceneObject> ArabaKontrolCanvasi;  // on-screen driving controls
    engine::Ref<engine::SceneObject> PauseMenuButonKaldir; // the pause button
    // The balance when the behaviour started; kept for the scene data, the reward itself is
    // paid onto the balance of the moment of the win.
    int dahiliPara = 0;
    int ParaOdulu = 0;
    std::string SonrakiGorevKoduPrefsi = "gorevkilit";
    int SonrakiGorevAcikKapaliDegeri = 0;
    engine::Ref<engine::Text> rewardLabel; // the complete panel's line that says what the win paid

    // This run is won, by this finisher or another.
    bool Won() const;

protected:
    void ReadBalance();
    // The ending's steps; false, changing nothing, once the run is already won.
    bool Win();
};
