// Online hits on a car through a real room server on the loopback: "RpcDamage" reaches every
// copy, only the hit car's bar drops, and the owner of an emptied bar gets the game-over panel.
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/ui/Slider.h"
#include "garage/CarCustomization.h"
#include "platform/net/NetworkRoom.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RpcCatalog.h"
#include "platform/vehicle/MobileHud.h"
#include "tests/platform/net/GameRoomFixture.h"

namespace {

class CarDamageOnline : public GameRoomFixture {
protected:
    void SetUp() override {
        GameRoomFixture::SetUp();
        world.Resources().SetContentDirectory(RAMPCITY_CONTENT_DIR);
        world.Prefs().SetInt("GameplayType", 2);
        OpenARoom();
        if (HasFatalFailure()) return;
        // As in a level, the HUD is not up until the start lights go green.
        hud = world.CreateObject("MobileHud");
        hud->SetActive(false);
        popup = world.CreateObject("GameOverPopup", hud);
        popup->SetActive(false);
        hud->AddComponent<platform::MobileHud>()->GameOverPopup = popup;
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

// Behind a server that relays hits from anyone, the game itself still counts a hit only from a
// player in the room who has a car there.
TEST_F(CarDamageOnline, AHitFromAPlayerWithoutACarIsIgnored) {
    platform::net::RoomServerConfig config = Config();
    config.rpcs = platform::net::GameRpcCatalog();
    config.damageCall.clear(); // an older server: relays every hit
    server->Stop();
    room().Disconnect();
    StartServer(config);
    OpenARoom();
    ASSERT_FALSE(HasFatalFailure());
    CarCustomization* car = OurCar();
    ASSERT_NE(car, nullptr);
    const uint32_t id = car->Owner()->GetComponent<platform::net::NetworkView>()->ViewID();

    peers.push_back(std::make_unique<nettest::Peer>(platform::net::GameRpcCatalog(), "Stranger"));
    nettest::Peer& stranger = *peers.back();
    ASSERT_TRUE(stranger.client.Connect("127.0.0.1", server->Port()));
    ASSERT_TRUE(FramesUntil([&] { PollAll(); return stranger.client.IsConnected(); }));
    stranger.client.JoinLobby("FreeRide");
    ASSERT_TRUE(FramesUntil([&] { PollAll(); return stranger.client.InLobby(); }));
    stranger.client.JoinRandomRoom();
    ASSERT_TRUE(FramesUntil([&] { PollAll(); return stranger.client.InRoom() && room().Players().size() == 2; }));

    const uint64_t logFrom = engine::Log::NextSequence();
    for (int hit = 0; hit < 3; ++hit) stranger.client.SendRpc(id, "RpcDamage", platform::net::RpcTarget::All, {int32_t(id)});
    const std::string ignored = "ignored a hit from player " + std::to_string(stranger.client.PlayerId());
    ASSERT_TRUE(FramesUntil([&] { PollAll(); return engine::Log::ContainsSince(ignored, logFrom); }));
    EXPECT_EQ(Health(*car), 1);
    EXPECT_FALSE(popup->activeSelf());

    // Once it has a car in the room, its hits count.
    stranger.client.Spawn("Golf-2", {4, 0, 0}, {}, 0, 0, {});
    ASSERT_TRUE(FramesUntil([&] { PollAll(); return room().Client().Views().size() == 2; }));
    stranger.client.SendRpc(id, "RpcDamage", platform::net::RpcTarget::All, {int32_t(id)});
    ASSERT_TRUE(FramesUntil([&] { PollAll(); return Health(*car) < 1; }));
}

} // namespace
