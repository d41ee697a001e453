/*
 * Carries out the quest panel's two choices and words its title. LoadQuest passes the career set
 * by the zone to QuestLevel, which loads a scene, while GoToDrag moves the car within the current
 * one. The zones call ShowTitle as they open the panel.
 */
#include "world/QuestScreen.h"

#include <random>

#include "core/DilSistemim1.h"
#include "driving/PlayerVehicle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "world/LocalCarTest.h"
#include "world/QuestLevel.h"

void QuestScreen::LoadQuest() { QuestLevel::Play(GameplayType); }

void QuestScreen::GoToDrag() {
    platform::VehicleController* car = PlayerVehicle::Active();
    engine::SceneObject* start = DragStartPoint.Get();
    if (!car || !start || !LocalCarTest::IsLocalCarRoot(car->Owner())) return;
    static std::mt19937 random{std::random_device{}()};
    // Both ends are included, so the index is 0, 1 or 2: index 2 gives 5, and a start at x 100
    // puts the car at 105.
    const float offset = kDragOffsets[std::uniform_int_distribution<int>(0, 2)(random)];
    engine::SceneObject* vehicle = car->Owner();
    vehicle->SetWorldPosition(start->WorldPosition() + engine::Vec3{offset, 10, 0});
    // Without this the car would carry its driving speed into the drop.
    if (engine::Rigidbody* body = car->Body()) body->SetVelocity(engine::Vec3{});
    vehicle->SetWorldRotation(start->WorldRotation());
}

void QuestScreen::ShowTitle(const std::string& english) {
    engine::Text* label = GameTypeTxt.Get();
    if (!label) return;
    // The English title goes in first and stays when no entry below matches it.
    label->text = english;
    for (const DilSistemim* words : label->Owner()->GetComponents<DilSistemim>())
        if (words->MetinIngilizce == english) label->text = words->Chosen(english);
}

REFLECT_TYPE(QuestScreen) {
    FIELD(GameplayType);
    FIELD(GameTypeTxt);
    FIELD(RewardObj);
    FIELD(PlayQuestBtn);
    FIELD(PlayDragBtn);
    FIELD(DragStartPoint);
    METHOD(LoadQuest);
    METHOD(GoToDrag);
    METHOD(unfreeze);
}
