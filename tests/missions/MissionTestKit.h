#pragma once
// Small mission scenes built in the test, either wired by hand or read from scene data so that
// the field names are checked the way the game reads them.
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "tests/core/MenuTestKit.h"

class MissionWorld : public MenuWorld {
protected:
    // Something touching a trigger: a collider on a fresh object with this tag.
    engine::Collider& Touching(const std::string& tag, const std::string& name = "Thing") {
        engine::SceneObject* o = world.CreateObject(name);
        o->SetTag(tag);
        return *o->AddComponent<engine::BoxCollider>();
    }

    // The panels a won mission switches, as scene data lays them out: the complete panel hidden,
    // the course HUD, the driving controls and the pause button shown.
    static engine::Json WinPanels() {
        return {{{"name", "Complete"},
                 {"active", false},
                 {"children", {{{"name", "Reward"}, {"components", {{{"type", "Text"}}}}}}}},
                {{"name", "Running"}},
                {{"name", "Controls"}},
                {{"name", "Pause"}}};
    }
    // The fields that point at those panels, with the reward and the next mission's key.
    static void WireWin(engine::Json& behaviour, int reward, const std::string& nextKey, int nextValue) {
        behaviour["GörevTamamlandi"] = {{"ref", "Complete"}};
        behaviour["DevredekiGorevObjesi"] = {{"ref", "Running"}};
        behaviour["ArabaKontrolCanvasi"] = {{"ref", "Controls"}};
        behaviour["PauseMenuButonKaldir"] = {{"ref", "Pause"}};
        behaviour["ParaOdulu"] = reward;
        behaviour["SonrakiGorevKoduPrefsi"] = nextKey;
        behaviour["SonrakiGorevAcikKapaliDegeri"] = nextValue;
        behaviour["rewardLabel"] = {{"ref", "Complete/Reward"}, {"type", "Text"}};
    }
    bool Shown(const std::string& path) { return world.FindByPath(path)->activeSelf(); }
    // The win as the panels show it: complete up, the other three gone.
    bool ShowsWin() { return Shown("Complete") && !Shown("Running") && !Shown("Controls") && !Shown("Pause"); }
    bool ShowsRunning() { return !Shown("Complete") && Shown("Running") && Shown("Controls") && Shown("Pause"); }
    int Coins() { return prefs().GetInt("DahiliPara"); }
    int LoggedCount(const std::string& text) {
        int n = 0;
        for (const auto& line : engine::Log::LinesSince(logMark)) n += line.text == text;
        return n;
    }
};
