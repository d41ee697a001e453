#include "career/EndScreenFunctions.h"

#include "career/CareerManager.h"
#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
// The end screen may be shown over a paused game; leaving it always runs the game again.
void Unpause() {
    engine::World::Current().time().timeScale = 1;
    engine::AudioListener::SetPause(false);
}
void ReloadActiveScene() { SceneRouting::LoadThroughLoader(engine::World::Current().ActiveScene().Name()); }
} // namespace

void EndScreenFunctions::OnFirstFrame() { gameplayType = engine::PrefsStore::Instance().GetInt(Keys::GameplayType); }

void EndScreenFunctions::GoHome() {
    Unpause();
    SceneRouting::LoadThroughLoader(SceneNames::Menu);
}

void EndScreenFunctions::Reply() {
    Unpause();
    ReloadActiveScene();
}

void EndScreenFunctions::NextLevel() {
    if (movedOn_) return;
    movedOn_ = true;
    Unpause();
    engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    const std::string key = Keys::CurrentSelectedLevel(gameplayType);
    const int level = prefs.GetInt(key);
    CareerManager* career = CareerManager::Instance();
    const int levels = career ? career->GetWorldLevelsNumber(career->CurrentWorldId) : 0;
    // From the world's last level (or a selection already past it) the next world starts at
    // its first level, so the player never lands past a world's end.
    if (career && levels > 0 && level + 1 >= levels) {
        career->CurrentWorldId += 1;
        prefs.SetInt(key, 0);
    } else {
        prefs.SetInt(key, level + 1);
    }
    ReloadActiveScene();
}

REFLECT_TYPE(EndScreenFunctions) {
    FIELD(gameplayType);
    METHOD(GoHome);
    METHOD(Reply);
    METHOD(NextLevel);
}
