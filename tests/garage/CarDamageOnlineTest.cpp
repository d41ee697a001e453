// Online hits on a car through a real room server on the loopback: "RpcDamage" reaches every
// copy, only the hit car's bar drops, and the owner of an emptied bar gets the game-over panel.
#include "garage/CarCustomization.h"
#include "platform/net/NetTestKit.h"
#include "net/NetworkRoom.h"
#include "net/NetworkView.h"
#include "net/RpcCatalog.h"
#include "prefs/PrefsStore.h"
#include "scene/ResourceLibrary.h"
#include "ui/Slider.h"
#include "vehicle/MobileHud.h"

namespace {

class CarDamageOnline : public nettest::NetFixture {
protected:
    void SetUp() override {
        platform::net::RoomServerConfig config = Config();
        config.rpcs = platform::net::GameRpcCatalog();
        StartServer(config);
        world.Resources().SetContentDirectory(RAMPCITY_CONTENT_DIR);
        world.Prefs().SetInt("GameplayType", 2);
        room().SetRpcCatalog(platform::net::GameRpcCatalog());
        ASSERT_TRUE(room().Connect("127.0.0.1", server->Port()));
        ASSERT_TRUE(FramesUntil([&] { return room().IsConnected(); }));
        room().JoinLobby("FreeRide");
        ASSERT_TRUE(FramesUntil([&] { return !room().LobbyName().empty(); }));
        room().CreateRoom();
        ASSERT_TRUE(FramesUntil([&] { return room().InRoom(); }));

        // As in a level, the HUD is not up until the start lights go green.
        hud = world.CreateObject("MobileHud");
        hud->SetActive(false);
        popup = world.CreateObject("GameOverPopup", hud);
        popup->SetActive(false);
        hud->AddComponent<platform::MobileHud>()->GameOverPopup = popup;
    }
    platform::net::NetworkRoom& room() { return world.Service<platform::net::NetworkRoom>(); }
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            world.RunFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // A car of ours in the room, numbered by the server and through its first frame.
    CarCustomization* OurCar() {
        engine::SceneObject* car = room().Spawn("Golf-1", {0, 0, 0}, engine::Quat::Identity());
        EXPECT_NE(car, nullptr);
        if (!car) return nullptr;
        auto* view = car->GetComponent<platform::net::NetworkView>();
        EXPECT_TRUE(FramesUntil([&] { return view->ViewID() != 0; }));
        return car->GetComponent<CarCustomization>();
    }
    static float Health(CarCustomization& car) { return car.HealthBar->GetComponent<engine::Slider>()->value(); }

    engine::World world;
    engine::SceneObject* hud = nullptr;
    engine::SceneObject* popup = nullptr;
};

TEST_F(CarDamageOnline, ThreeHitsEmptyTheOwnersBarAndShowTheGameOverPanel) {
    hud->SetActive(true);
    CarCustomization* car = OurCar();
    ASSERT_NE(car, nullptr);
    CarCustomization* other = OurCar();
    ASSERT_NE(other, nullptr);
    const int id = int(car->Owner()->GetComponent<platform::net::NetworkView>()->ViewID());
    ASSERT_EQ(Health(*car), 1);

    // A hit names the car it lands on; the other car's copy ignores it.
    for (int hit = 1; hit <= 2; ++hit) {
        car->RemoveHealth(id);
        ASSERT_TRUE(FramesUntil([&] { return Health(*car) < 1.0f - 0.34f * float(hit) + 0.01f; })) << "hit " << hit;
    }
    EXPECT_NEAR(Health(*car), 0.32f, 1e-5f);
    EXPECT_EQ(Health(*other), 1);
    EXPECT_FALSE(car->totaledDamaged);
    EXPECT_FALSE(popup->activeSelf());

    car->RemoveHealth(id);
    ASSERT_TRUE(FramesUntil([&] { return Health(*car) == 0; }));
    EXPECT_TRUE(car->totaledDamaged);
    EXPECT_TRUE(popup->activeSelf());

    // The bar stays at 0 however often it is hit again; a call naming another car is ignored.
    car->RpcDamage(id);
    EXPECT_EQ(Health(*car), 0);
    other->RpcDamage(id);
    EXPECT_EQ(Health(*other), 1);
}

TEST_F(CarDamageOnline, ABarEmptiedBeforeTheHudIsUpShowsTheGameOverPanelWithTheHud) {
    CarCustomization* car = OurCar();
    ASSERT_NE(car, nullptr);
    const int id = int(car->Owner()->GetComponent<platform::net::NetworkView>()->ViewID());
    for (int hit = 0; hit < 3; ++hit) car->RemoveHealth(id);
    ASSERT_TRUE(FramesUntil([&] { return Health(*car) == 0; }));
    EXPECT_TRUE(car->totaledDamaged);
    hud->SetActive(true);
    EXPECT_TRUE(FramesUntil([&] { return popup->activeSelf(); }, 5)) << "the panel came up with the HUD";
}

} // namespace
