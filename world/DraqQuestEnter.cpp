/*
 * Opens the quest panel when this player's car drives in, sets it for the drag race and closes it
 * when the car leaves.
 */
#include "world/DraqQuestEnter.h"

#include "engine/reflect/TypeRegistry.h"
#include "world/LocalCarTest.h"
#include "world/QuestScreen.h"
#include "world/QuestZonePanel.h"

using QuestZonePanel::SetActive;

void DraqQuestEnter::OnZoneEnter(engine::Collider& other) {
    if (!LocalCarTest::Passes(other)) return;
    SetActive(QuestScreenUi, true);
    QuestScreen* screen = QuestZonePanel::ScreenOn(QuestScreenUi);
    if (!screen) return;
    screen->ShowTitle("Drag Race");
    // QuestEnter sets the same three objects the other way round, so a panel used by both zones
    // needs each one set here.
    SetActive(screen->RewardObj, false);
    SetActive(screen->PlayQuestBtn, false);
    SetActive(screen->PlayDragBtn, true);
}

void DraqQuestEnter::OnZoneExit(engine::Collider& other) {
    if (LocalCarTest::Passes(other)) SetActive(QuestScreenUi, false);
}

REFLECT_TYPE(DraqQuestEnter) { FIELD(QuestScreenUi); }
