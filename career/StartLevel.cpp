/*
 * On the first frame, reads the gameplay type and that type's selected level from the preferences,
 * then switches the area parents to match. Parking and mega-ramp each go on to activate one entry
 * of their own level list, while any other type shows the city and stops there. The other entries
 * of the list are not switched off here, so the scene must start with them inactive.
 */
#include "career/StartLevel.h"

#include <algorithm>

#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
void Show(const engine::Ref<engine::SceneObject>& area, bool visible) {
    if (area) area->SetActive(visible);
}
} // namespace

void StartLevel::OnFirstFrame() {
    engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    const int type = prefs.GetInt(Keys::GameplayType);
    const std::string selectedKey = Keys::CurrentSelectedLevel(type);
    currentLevel = prefs.GetInt(selectedKey);

    const std::vector<engine::Ref<engine::SceneObject>>* list = nullptr;
    if (type == GameContext::ParkingCareer) {
        Show(ParkingParent, true);
        Show(MegaRampParent, false);
        Show(CityLevel, false);
        Show(CityParent, true);
        list = &ParkingLevels;
    } else if (type == GameContext::MegaRampCareer) {
        Show(ParkingParent, false);
        Show(MegaRampParent, true);
        Show(CityParent, false);
        list = &levels;
    } else {
        Show(ParkingParent, false);
        Show(MegaRampParent, false);
        Show(CityParent, true);
        Show(CityLevel, true);
        return;
    }
    // The clamp needs at least one level: an empty list would give an upper bound of -1, below the
    // lower bound 0, which std::clamp does not allow.
    if (list->empty()) return;

    // A selection past the course (continuing after the last level) plays the last level
    // instead of an empty course, and the end screen then counts from that level.
    const int playable = std::clamp(currentLevel, 0, int(list->size()) - 1);
    // With 10 levels a stored 12 becomes 9, and a negative value becomes 0.
    if (playable != currentLevel) {
        engine::Log::Info("Selected level " + std::to_string(currentLevel) + " is not on the course; playing level " +
                          std::to_string(playable));
        currentLevel = playable;
        prefs.SetInt(selectedKey, playable);
    }
    Show((*list)[size_t(currentLevel)], true);
}

REFLECT_TYPE(StartLevel) {
    FIELD(levels);
    FIELD(ParkingLevels);
    FIELD(ParkingParent);
    FIELD(MegaRampParent);
    FIELD(CityParent);
    FIELD(CityLevel);
    FIELD(currentLevel);
    FIELD(AreLevelesWithStars);
    FIELD(isFreeRoam);
    FIELD(MissionsPopup);
}
