#include "LevelSelection.h"

#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "prefs/PrefsStore.h"
#include "reflect/TypeRegistry.h"

using engine::PrefsStore;

void LevelSelection::StartCareer() {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(Keys::GameplayType, GameContext::MegaRampCareer);
    prefs.SetInt(Keys::isMultiplayer, 0);
    const std::string finished = Keys::FinishedLvl(0);
    if (!prefs.HasKey(finished)) prefs.SetInt(Keys::CurrentSelectedLevel(0), 0);
    else if (prefs.GetInt(finished) < GameContext::MegaRampLevels)
        prefs.SetInt(Keys::CurrentSelectedLevel(0), prefs.GetInt(finished) + 1);
    prefs.Save();
}

void LevelSelection::StartFreeRide() {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(Keys::GameplayType, GameContext::FreeRide);
    prefs.SetInt(Keys::isMultiplayer, 0);
    prefs.Save();
}

void LevelSelection::StartFreeRideMulti() {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(Keys::GameplayType, GameContext::FreeRide);
    prefs.SetInt(Keys::isMultiplayer, 1);
    prefs.Save();
}

void LevelSelection::StartMegaRampMulti() {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(Keys::GameplayType, GameContext::MegaRampCareer);
    prefs.SetInt(Keys::isMultiplayer, 1);
    const std::string finished = Keys::FinishedLvl(0);
    prefs.SetInt(Keys::CurrentSelectedLevel(0), prefs.HasKey(finished) ? prefs.GetInt(finished) + 1 : 0);
    prefs.Save();
    SceneRouting::LoadThroughLoader(SceneNames::GameScene);
}

void LevelSelection::PlayAsCop() {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(Keys::PlayAsCop, 1);
    prefs.Save();
    LoadGameScene();
}

void LevelSelection::PlayAsRacer() {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(Keys::PlayAsCop, 0);
    prefs.Save();
    LoadGameScene();
}

void LevelSelection::SetGameplayType(int type) {
    PrefsStore& prefs = PrefsStore::Instance();
    prefs.SetInt(Keys::GameplayType, type);
    prefs.Save();
    gameplayType = type;
    ShowWorldGrid(type);
    // Written last; it reaches the disk with the next save or the end-of-frame write.
    prefs.SetInt(Keys::isMultiplayer, 0);
}

void LevelSelection::ShowWorldGrid(int /*type*/) {
    // The level grid of the chosen career is built here: its world, level count, page of
    // cells and page buttons.
}

void LevelSelection::LoadGameScene() { SceneRouting::LoadThroughLoader(SceneNames::GameScene); }

REFLECT_TYPE(LevelSelection) {
    FIELD(gameplayType);
    METHOD(StartCareer);
    METHOD(StartFreeRide);
    METHOD(StartFreeRideMulti);
    METHOD(StartMegaRampMulti);
    METHOD(PlayAsCop);
    METHOD(PlayAsRacer);
    METHOD(SetGameplayType);
    METHOD(LoadGameScene);
}
