#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
}

// The level's end: paying for the finish, the end screen's buttons, the stop-zone countdown
// and the two ways back onto the course (respawn at the last checkpoint, a short hop).
class EndLevelScript : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> countingScreen;
    engine::Ref<engine::Text> countScreenText;
    engine::Ref<engine::SceneObject> endScreen;
    // The end screen's stars: the row whose children are the stars, each lit by its child
    // "Lit"; and the label the level's time is written on.
    engine::Ref<engine::SceneObject> starFiller;
    engine::Ref<engine::SceneObject> LevelTimer;
    engine::Ref<engine::SceneObject> settings;
    engine::Ref<engine::SceneObject> RateUs;
    engine::Ref<engine::SceneObject> lifeFiller;
    engine::Ref<engine::SceneObject> refill;
    engine::Ref<engine::SceneObject> unlockAllCarsPopup;

    int gameplayType = 0;
    bool isCounting = false;
    int count = 3;
    bool isEnded = false;
    float counterForReposition = 0;
    float levelSeconds = 0; // driven so far: from the car's first move to the finish
    int respawns = 0;       // times put back at a checkpoint this run

    // The stars a finish earns: three without a fall, two after one or two, else one.
    static int StarsFor(int respawnCount);
    // "1:05" for 65 seconds; whole seconds, rounded down.
    static std::string TimeText(float seconds);
    bool isRepoPressed = false;

    void EndLevel();
    void NextLevel();
    void RestartLevel();
    void GoGarage();
    void GoGarageEnd() {}
    void InterstitialClosed() {}
    void LoadURL(std::string url);
    void Pause();
    void ResumePause();
    void SkipLevel();
    void RewardedLevelSkipFinish(int ignored);
    void ResetCount();
    void ResetStats();
    void EndAllLevelsRewarded() {}
    void ContinuePlaying() {}
    void CompetitiveDrivingCheck() {}

    void RespawnPlayer();
    void RepositionPlayer();
    void Unfrze();

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::TimedSequence Countdown();
    void ShowResult();
    // Set by the first NextLevel of this run: a second tap before the scene changes would
    // skip a level the player has not unlocked.
    bool movedOn_ = false;
};
