#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace platform {
class VehicleController;
}

// The open-world quests' scene object: the parking mission's two start places, radar duty, the
// car chase with its two chase groups (the thieves when the player plays police, the police cars
// otherwise), the cars the chase can pick and its completed panel, and the mega-ramp quest.
class MissionsData : public engine::Behaviour {
public:
    static MissionsData* instance;

    engine::Ref<platform::VehicleController> activeCarObject; // refreshed by each operation

    // Parking mission: where it starts (alternately the city's and the country's place).
    engine::Ref<engine::SceneObject> PoliceParkingSpawnCity, PoliceParkingSpawnCountry, PoliceParkingMsg;
    int ParkingLocationNbr = 0; // 0: the city's place is next

    // Radar duty: its view, trigger and panels, all under RadarParent except the HUD's.
    engine::Ref<engine::SceneObject> RadarCamera, RadarCollider, RadarMsg, RadarParent, RadarQuickPopup,
        RadarMissionCompleted, RadarOverlay;
    int TotalRadarCatched = 0; // fines of the current round of three
    engine::Ref<engine::SceneObject> RadarCurrentSpeed, GiftNormalFine, RadarMissionFail;

    engine::Ref<engine::SceneObject> AiCars;       // thieves, out when the player is police
    engine::Ref<engine::SceneObject> AiPoliceCars; // police, out when the player is a racer
    std::vector<engine::Ref<engine::SceneObject>> AiCarsList;
    int CarToChaseindex = 0;
    engine::Ref<engine::SceneObject> CarChaseMissionCompleted;

    void OnCreated() override;
    void OnDestroyed() override;

    // Puts this device's car at the next start place and lets the player out on foot there.
    void GoToParkingMission();
    void ExitFromCar();

    // Radar duty: the fixed radar view with the driving controls put away, and back.
    void GoToSpeedCamera();
    void ExitSpeedCamera();
    void ExitSpeedCameraWithFail();
    // A fine for the car on the radar; every third one completes the duty with a bonus.
    void IssueRadarNormalFine();

    // Starts the car chase on the first car of the list still there: outlined, and the arrow
    // over the player's car points at it.
    void StartCarChase();
    // The mega-ramp career played as a quest: the level after the last one finished.
    void LoadMegaRampQuest();
};
