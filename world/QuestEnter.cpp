/*
 * Opens the quest panel for this player's car and sets it for the mega-ramp or the parking career,
 * which the screen's LoadQuest then plays; leaving closes it. In a career game the zone destroys
 * its own object on the first frame. QuestZonePanel::ScreenOn is defined here and serves the drag
 * race's zone as well.
 */
#include "world/QuestEnter.h"

#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "world/LocalCarTest.h"
#include "world/QuestScreen.h"
#include "world/QuestZonePanel.h"

using QuestZonePanel::SetActive;

// Null for a missing panel or one without a QuestScreen, so callers must check.
QuestScreen* QuestZonePanel::ScreenOn(const engine::Ref<engine::SceneObject>& panel) {
    engine::SceneObject* object = panel.Get();
    return object ? object->GetComponent<QuestScreen>() : nullptr;
}

void QuestEnter::OnFirstFrame() {
    // The careers share the city; their levels have no quests.
    const int type = engine::PrefsStore::Instance().GetInt(Keys::GameplayType);
    if (type == GameContext::MegaRampCareer || type == GameContext::ParkingCareer)
        engine::World::Current().Destroy(Owner());
}

void QuestEnter::OnZoneEnter(engine::Collider& other) {
    if (!LocalCarTest::Passes(other)) return;
    SetActive(QuestScreenUi, true);
    QuestScreen* screen = QuestZonePanel::ScreenOn(QuestScreenUi);
    if (!screen) return;
    SetActive(screen->RewardObj, true);
    SetActive(screen->PlayQuestBtn, true);
    SetActive(screen->PlayDragBtn, false);
    // Both careers' quests carry the one title.
    screen->ShowTitle("Police Mega Ramp");
    // Kept on the screen only: driving through the zone leaves the stored game type alone.
    screen->GameplayType = isParkingQuest ? GameContext::ParkingCareer : GameContext::MegaRampCareer;
}

void QuestEnter::OnZoneExit(engine::Collider& other) {
    if (LocalCarTest::Passes(other)) SetActive(QuestScreenUi, false);
}

REFLECT_TYPE(QuestEnter) {
    FIELD(isParkingQuest);
    FIELD(QuestScreenUi);
}
