/*
 * Shows its panel as this player's car drives in and hides it as the car leaves, without touching
 * what the panel holds.
 */
#include "world/QuestEnterDirectPopup.h"

#include "engine/reflect/TypeRegistry.h"
#include "world/LocalCarTest.h"
#include "world/QuestZonePanel.h"

void QuestEnterDirectPopup::OnZoneEnter(engine::Collider& other) {
    if (LocalCarTest::Passes(other)) QuestZonePanel::SetActive(QuestScreenUi, true);
}

void QuestEnterDirectPopup::OnZoneExit(engine::Collider& other) {
    if (LocalCarTest::Passes(other)) QuestZonePanel::SetActive(QuestScreenUi, false);
}

REFLECT_TYPE(QuestEnterDirectPopup) { FIELD(QuestScreenUi); }
