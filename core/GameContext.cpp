/*
 * Answers questions about the current play context from a gameplay type or from the stored
 * preferences, and offers two ways to load a scene: through the loading screen or at once.
 */
#include "core/GameContext.h"

#include "core/PrefsKeys.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "platform/loading/SceneLoader.h"

namespace GameContext {

int LevelsInGrid(int gameplayType) {
    switch (gameplayType) {
    case MegaRampCareer: return MegaRampLevels;
    case ParkingCareer: return ParkingLevelsInGrid;
    default: return 0;
    }
}

int LevelsPlayedInRow(int gameplayType) {
    switch (gameplayType) {
    case MegaRampCareer: return MegaRampLevels;
    // Parking differs here: 10 levels play in a row although its grid shows 15.
    case ParkingCareer: return ParkingLevelsInRow;
    default: return 0;
    }
}

// Each career reads its own selected level, kept under the index equal to its type value: type 1
// with level 4 selected gives "Parking" with 4. Any other type falls through to free ride.
std::string LobbyName() {
    auto& prefs = engine::PrefsStore::Instance();
    const int type = prefs.GetInt(Keys::GameplayType);
    if (type == MegaRampCareer) return Keys::WithNumber("Ramp", prefs.GetInt(Keys::CurrentSelectedLevel(0)));
    if (type == ParkingCareer) return Keys::WithNumber("Parking", prefs.GetInt(Keys::CurrentSelectedLevel(1)));
    return "FreeRide";
}

} // namespace GameContext

namespace SceneRouting {

void LoadThroughLoader(const std::string& sceneName) {
    platform::SceneLoader::Instance().LoadLevel(sceneName, false, SceneNames::LoadScreen);
}

void LoadImmediately(const std::string& sceneName) { engine::World::Current().Scenes().LoadScene(sceneName); }

} // namespace SceneRouting
