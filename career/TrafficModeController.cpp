/*
 * Saves the chosen mode index, and turns a level index into one of three highway scenes to load.
 */
#include "career/TrafficModeController.h"

#include "career/CareerKeys.h"
#include "core/GameContext.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

void TrafficModeController::SetMode(int modeIndex) {
    engine::PrefsStore::Instance().SetInt(CareerKeys::SelectedModeIndex, modeIndex);
}

void TrafficModeController::SelectLevel(int levelIndex) {
    engine::PrefsStore::Instance().SetInt(CareerKeys::SelectedPlayerCarIndex, 0);
    // 3 loads the rainy scene and 2 the night one; any other index, 0 and 1 included, falls
    // through to the sunny one.
    const char* scene = levelIndex == 3   ? SceneNames::HighwayRainy
                        : levelIndex == 2 ? SceneNames::HighwayNight
                                          : SceneNames::HighwaySunny;
    SceneRouting::LoadThroughLoader(scene);
}

REFLECT_TYPE(TrafficModeController) {
    METHOD(SetMode);
    METHOD(SelectLevel);
}
