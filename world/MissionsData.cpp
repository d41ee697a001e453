/*
 * Sets out the chase groups as the object is created, then starts the chase or the mega-ramp quest
 * on request. OnCreated publishes the object through the static instance, and OnDestroyed
 * withdraws it. StartCarChase and LoadMegaRampQuest both refresh activeCarObject before anything
 * else. The parking methods are defined in ParkingMission.cpp.
 */
#include "world/MissionsData.h"

#include "ai/ArrowCar.h"
#include "ai/CarChasePanel.h"
#include "core/GameContext.h"
#include "core/PrefsKeys.h"
#include "driving/CarGravity.h"
#include "driving/PlayerVehicle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/outline/OutlineHighlight.h"
#include "platform/vehicle/VehicleController.h"
#include "world/QuestLevel.h"

MissionsData* MissionsData::instance = nullptr;

void MissionsData::OnCreated() {
    instance = this;
    CarChasePanel::Register(CarChaseMissionCompleted.Get());
    const bool cop = engine::World::Current().Prefs().GetInt(Keys::PlayAsCop) == 1;
    // Online, neither: the chase cars are this device's own, and one that rammed a player's car
    // would push it where the other players see nothing at all.
    const bool online = PlayerVehicle::PlayingOnline();
    // The groups exclude each other: offline, PlayAsCop at 1 brings out the thieves and hides the
    // police, and any other value does the reverse.
    if (engine::SceneObject* thieves = AiCars.Get()) thieves->SetActive(cop && !online);
    if (engine::SceneObject* police = AiPoliceCars.Get()) police->SetActive(!cop && !online);
    // Radar duty is off until the player starts it.
    if (engine::SceneObject* radar = RadarParent.Get()) radar->SetActive(false);
}

void MissionsData::OnDestroyed() {
    // Another MissionsData may have taken the pointer since, so it is cleared only while it still
    // names this one.
    if (instance == this) instance = nullptr;
}

void MissionsData::StartCarChase() {
    activeCarObject = PlayerVehicle::Active();
    // Empty entries are skipped and the first live car ends the search: with entries 0 and 1 gone,
    // CarToChaseindex becomes 2. With none left, the index keeps its old value.
    for (size_t i = 0; i < AiCarsList.size(); ++i) {
        engine::SceneObject* car = AiCarsList[i].Get();
        if (!car) continue;
        if (auto* outline = car->GetComponentInChildren<platform::OutlineHighlight>(true)) outline->SetEnabled(true);
        CarToChaseindex = int(i);
        platform::VehicleController* player = activeCarObject.Get();
        auto* gravity = player ? player->Owner()->GetComponent<CarGravity>() : nullptr;
        // The car is picked and outlined even when the player has no car or that car has no arrow;
        // only the pointing is left out.
        if (engine::SceneObject* arrow = gravity ? gravity->ArrowCarObj.Get() : nullptr) {
            if (auto* pointer = arrow->GetComponent<ArrowCar>()) pointer->target = car;
            arrow->SetActive(true);
        }
        return;
    }
}

void MissionsData::LoadMegaRampQuest() {
    activeCarObject = PlayerVehicle::Active();
    QuestLevel::Play(GameContext::MegaRampCareer);
}

REFLECT_TYPE(MissionsData) {
    FIELD(activeCarObject);
    FIELD(PoliceParkingSpawnCity);
    FIELD(PoliceParkingSpawnCountry);
    FIELD(PoliceParkingMsg);
    FIELD(ParkingLocationNbr);
    FIELD(RadarCamera);
    FIELD(RadarCollider);
    FIELD(RadarMsg);
    FIELD(RadarParent);
    FIELD(RadarQuickPopup);
    FIELD(RadarMissionCompleted);
    FIELD(RadarOverlay);
    FIELD(TotalRadarCatched);
    FIELD(RadarCurrentSpeed);
    FIELD(GiftNormalFine);
    FIELD(RadarMissionFail);
    FIELD(AiCars);
    FIELD(AiPoliceCars);
    FIELD(AiCarsList);
    FIELD(CarToChaseindex);
    FIELD(CarChaseMissionCompleted);
    METHOD(GoToParkingMission);
    METHOD(ExitFromCar);
    METHOD(GoToSpeedCamera);
    METHOD(ExitSpeedCamera);
    METHOD(ExitSpeedCameraWithFail);
    METHOD(IssueRadarNormalFine);
    METHOD(StartCarChase);
    METHOD(LoadMegaRampQuest);
}
