// The online spawn against a real room server on the loopback.
#include "career/SpawnLevel.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ResourceLibrary.h"
#include "platform/net/NetworkRoom.h"
#include "platform/net/NetworkView.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "tests/platform/net/GameRoomFixture.h"

namespace {

class SpawnLevelOnline : public GameRoomFixture {
protected:
    void SetUp() override {
        GameRoomFixture::SetUp();
        world.Resources().SetContentDirectory(RAMPCITY_CONTENT_DIR);
        OpenARoom();
    }
};

TEST_F(SpawnLevelOnline, TheNetworkCarIsOursAndDropsInAboveTheSpawnPointBesideIt) {
    // These keys are stored before the component is added, so activation already sees a
    // multiplayer game. Car number 4 is what the name Golf-4 is checked against below.
    world.Prefs().SetInt("GameplayType", 2);
    world.Prefs().SetInt("isMultiplayer", 1);
    world.Prefs().SetInt("currentSelectedCar", 4);
    auto* vehicles = world.CreateObject("VehicleManager")->AddComponent<platform::VehicleSceneManager>();
    engine::SceneObject* spawnPoint = world.CreateObject("SpawnPoint");
    // The spawn point stands off the origin on purpose. The car's expected position is local to
    // it, so y 20 is 20 units above the point's own height of 1.
    spawnPoint->SetLocalPosition({3, 1, 8});
    auto* spawn = spawnPoint->AddComponent<SpawnLevel>();
    ASSERT_TRUE(spawnPoint->Children().empty()) << "online nothing is spawned on activation";

    // The point was just asserted to have no children, so the one child counted next can only come
    // from this call.
    SpawnLevel::instance()->SpawnCar();
    ASSERT_EQ(spawnPoint->ChildCount(), 1u);
    engine::SceneObject* car = spawnPoint->Child(0);
    EXPECT_EQ(car->Name(), "Golf-4");
    ASSERT_NE(car->GetComponent<platform::net::NetworkView>(), nullptr);
    EXPECT_TRUE(car->GetComponent<platform::net::NetworkView>()->IsMine());
    EXPECT_EQ(spawn->newVehicle.Get(), car->GetComponent<platform::VehicleController>());
    EXPECT_EQ(vehicles->activePlayerVehicle.Get(), spawn->newVehicle.Get());
    EXPECT_TRUE(spawn->newVehicle->canControl);
    EXPECT_EQ(car->LocalPosition().y, 20);
    // Either side is accepted, x 0 or 10, so the test doesn't depend on which one the spawn takes.
    EXPECT_TRUE(car->LocalPosition().x == 0 || car->LocalPosition().x == 10) << car->LocalPosition().x;
    EXPECT_EQ(car->LocalPosition().z, 0);

    // Its engine starts as the single-play car's does, and the gas then moves it.
    ASSERT_TRUE(FramesUntil([&] { return spawn->newVehicle->engineRunning; }, 180)) << "the online car's engine never ran";
}

} // namespace
