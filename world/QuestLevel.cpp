/*
 * Turns a quest into a career selection in the prefs, then loads the game scene. Choose writes the
 * game type and level and saves them; Play loads the scene afterwards, even when Choose left the
 * prefs alone.
 */
#include "world/QuestLevel.h"

#include "career/CareerKeys.h"
#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "engine/prefs/PrefsStore.h"

namespace QuestLevel {

namespace {
// From these levels on a quest replays where the player stands instead of moving the selection.
constexpr int kLastMegaRampQuestLevel = 19;
constexpr int kLastParkingQuestLevel = 9;
} // namespace

void Choose(engine::PrefsStore& prefs, int gameplayType) {
    const std::string levelKey = Keys::CurrentSelectedLevel(gameplayType);
    const std::string finishedKey = CareerKeys::FinishedLvl(gameplayType);
    const int level = prefs.GetInt(levelKey);
    // The limit depends on the career: level 12 returns here for a parking quest but goes on for a
    // mega-ramp one.
    if ((gameplayType == GameContext::MegaRampCareer && level >= kLastMegaRampQuestLevel) ||
        (gameplayType == GameContext::ParkingCareer && level >= kLastParkingQuestLevel))
        return;

    prefs.SetInt(Keys::GameplayType, gameplayType);
    // Neither key stored means the career has not been started, so it begins at level 0.
    if (!prefs.HasKey(finishedKey) && !prefs.HasKey(levelKey)) {
        prefs.SetInt(levelKey, 0);
    } else {
        const int finished = prefs.GetInt(finishedKey);
        if (level != finished) prefs.SetInt(levelKey, finished + 1);
    }
    prefs.Save();
}

void Play(int gameplayType) {
    Choose(engine::PrefsStore::Instance(), gameplayType);
    SceneRouting::LoadThroughLoader(SceneNames::GameScene);
}

} // namespace QuestLevel
