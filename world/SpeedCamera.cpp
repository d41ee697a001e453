/*
 * Shows the posted speed at the first frame, then waits for the player's car to enter the zone. A
 * fast enough pass pays coins, opens the panel and destroys the post's object.
 */
#include "world/SpeedCamera.h"

#include <string>

#include "core/Wallet.h"
#include "driving/PlayerVehicle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextMesh.h"
#include "platform/vehicle/VehicleController.h"
#include "world/LocalCarTest.h"

namespace {
constexpr int kRewardCoins = 200;
}

void SpeedCamera::OnFirstFrame() {
    const std::string posted = std::to_string(SpeedToBeat);
    if (engine::TextMesh* face = SpeedTxt.Get()) face->text = posted;
    if (engine::TextMesh* face = SpeedTxt2.Get()) face->text = posted;
}

void SpeedCamera::OnZoneEnter(engine::Collider& other) {
    if (!LocalCarTest::Passes(other)) return;
    const platform::VehicleController* car = PlayerVehicle::Active();
    // The speed is the active vehicle's, not the collider's: with 100 posted, 99.9 earns nothing
    // and 100 does.
    if (!car || car->speed < float(SpeedToBeat)) return;
    Wallet::Current().Earn(kRewardCoins, "speed camera");
    if (engine::SceneObject* panel = SpeedCameraUi.Get()) panel->SetActive(true);
    engine::World::Current().Destroy(Owner());
}

REFLECT_TYPE(SpeedCamera) {
    FIELD(SpeedCameraUi);
    FIELD(SpeedToBeat);
    FIELD(SpeedTxt);
    FIELD(SpeedTxt2);
}
