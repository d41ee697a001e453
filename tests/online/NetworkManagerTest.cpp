// The game scene's way online, against a real room server on the loopback: a world holding the
// scene's network manager and spawn point, and bare clients for the other players.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "career/SpawnLevel.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ResourceLibrary.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextMesh.h"
#include "garage/CarCustomization.h"
#include "online/NetworkManager.h"
#include "online/PlayerNameTag.h"
#include "online/ServerChoice.h"
#include "platform/net/NetworkView.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "tests/platform/net/HostileCrowd.h"
#include "tests/platform/net/NetTestKit.h"
#include "tests/platform/net/UdpRelay.h"

namespace {

using namespace nettest;
using engine::SceneObject;

class NetworkManagerOnline : public NetFixture {
protected:
    void SetUp() override {
        RoomServerConfig config = Config();
        config.rpcs = GameRpcCatalog(); // the game's own calls, as the real server has
        config.peerTimeoutMs = RoomServerConfig{}.peerTimeoutMs; // and its time-out
        StartServer(config);
        world.Resources().SetContentDirectory(RAMPCITY_CONTENT_DIR);
        ServerChoice::Instance().SetCommandLineAddress({"127.0.0.1", server->Port()});
        OnlineContext();
    }
    // Online in mega-ramp level 7, with a plate typed with odd characters.
    void OnlineContext() {
        prefs().SetInt("isMultiplayer", 1);
        prefs().SetInt("GameplayType", 0);
        prefs().SetInt("current_selected_level0", 6);
        prefs().SetInt("currentSelectedCar", 2);
        prefs().SetString("plaka", "34  \x01" "ABC\t 12 ");
    }

    // The scene's part of online play, wired as the scene data does it, then switched on.
    void BuildScene() {
        world.CreateObject("VehicleSceneManager")->AddComponent<platform::VehicleSceneManager>();
        spawnPoint = world.CreateObject("SpawnPoint");
        spawnPoint->SetLocalPosition({0, 1, 50});
        spawnPoint->AddComponent<SpawnLevel>();
        joined = Inactive("OnlineHud");
        panel = Inactive("ConnectionPanel");
        couldNotConnect = Inactive("CouldNotConnect", panel);
        connectionLost = Inactive("ConnectionLost", panel);
        reconnecting = Inactive("Reconnecting");
        SceneObject* o = Inactive("NetworkManager");
        manager = o->AddComponent<NetworkManager>();
        manager->joinedRoomObject = joined;
        manager->connectionPanel = panel;
        manager->couldNotConnectMessage = couldNotConnect;
        manager->connectionLostMessage = connectionLost;
        manager->reconnectingMessage = reconnecting;
        o->SetActive(true); // with the scene's own time-out
    }
    SceneObject* Inactive(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }

    Peer& GamePeer(const std::string& name) { return InLobby(name, "Ramp6", GameRpcCatalog()); }

    // One frame of 1/60 s, never sooner than a real game would run it: the scene's time-outs
    // count game time and the server counts real time, so game time must not run ahead.
    void Frame() {
        world.RunFrame(1.0f / 60.0f);
        PollAll();
        for (auto& crowd : crowds) crowd->Service();
        const auto now = std::chrono::steady_clock::now();
        nextFrame = std::max(nextFrame, now) + std::chrono::microseconds(16667);
        std::this_thread::sleep_until(nextFrame);
    }
    // At least `minFrames` frames of game time, and at least half a minute of real time: the
    // server answers on its own thread, which a busy machine may leave waiting for seconds.
    bool FramesUntil(const std::function<bool()>& done, int minFrames = 600) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; !done() && (i < minFrames || std::chrono::steady_clock::now() < deadline); ++i) Frame();
        return done();
    }

    platform::net::NetworkRoom& room() { return world.Service<platform::net::NetworkRoom>(); }
    engine::PrefsStore& prefs() { return world.Prefs(); }
    SceneObject* OwnCar() { return spawnPoint->ChildCount() ? spawnPoint->Child(0) : nullptr; }
    NetworkView* RemoteCar() {
        for (NetworkView* v : world.FindAllComponents<NetworkView>())
            if (!v->IsMine()) return v;
        return nullptr;
    }
    bool Logged(const std::string& text) { return engine::Log::ContainsSince(text, logFrom); }

    engine::World world;
    uint64_t logFrom = engine::Log::NextSequence();
    SceneObject* spawnPoint = nullptr;
    SceneObject *joined = nullptr, *panel = nullptr, *couldNotConnect = nullptr, *connectionLost = nullptr,
               *reconnecting = nullptr;
    NetworkManager* manager = nullptr;
    std::vector<std::unique_ptr<HostileCrowd>> crowds; // connections that never play, kept alive each frame
    std::chrono::steady_clock::time_point nextFrame{};
};

TEST_F(NetworkManagerOnline, PlayingAloneItRemovesItselfAndNeverConnects) {
    prefs().SetInt("isMultiplayer", 0);
    BuildScene();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(world.FindByName("NetworkManager", true), nullptr);
    EXPECT_EQ(room().Client().GetState(), platform::net::NetClient::State::Disconnected);
    EXPECT_FALSE(joined->activeSelf());
    EXPECT_EQ(server->Stats().connections, 0u);
}

TEST_F(NetworkManagerOnline, TheFirstPlayerCreatesTheLevelsRoomAndSpawnsTheCarUnderTheirPlate) {
    world.time().timeScale = 0.000001f; // a pause left over from the menu
    BuildScene();
    ASSERT_TRUE(FramesUntil([&] { return OwnCar() != nullptr; }));
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(room().LobbyName(), "Ramp6");
    EXPECT_TRUE(Logged("Joining to random room has failed!, Creating new room..."));
    EXPECT_TRUE(Logged("Joined Room"));
    EXPECT_EQ(room().LocalPlayer().name, "34  ABC 12 ") << "the plate, cleaned for the others' screens, its blanks as typed";
    EXPECT_TRUE(joined->activeSelf());
    EXPECT_FALSE(panel->activeSelf());

    SceneObject* car = OwnCar();
    auto* view = car->GetComponent<NetworkView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsMine());
    EXPECT_EQ(view->ResourceName(), "Golf-2");
    EXPECT_EQ(car->LocalPosition().y, 20);
    EXPECT_EQ(car->FindChild("NameTag"), nullptr) << "no tag over the player's own car";
    ASSERT_TRUE(FramesUntil([&] { return view->ViewID() != 0; }));
    Frame();
    EXPECT_EQ(car->Name(), "Golf-2 " + std::to_string(view->ViewID())) << "named after its view once numbered";

    // The next player of the level joins this room at random and sees the car as the plate's.
    Peer& next = GamePeer("Bea");
    next.client.JoinRandomRoom();
    ASSERT_TRUE(PumpUntil([&] { return next.client.InRoom() && next.client.Views().size() == 1; }));
    EXPECT_EQ(next.client.Room(), room().RoomName());
    EXPECT_EQ(next.client.Views().begin()->second.owner.name, "34  ABC 12 ") << "the server keeps the blanks too";
    EXPECT_EQ(next.client.Views().begin()->second.resource, "Golf-2");
}

TEST_F(NetworkManagerOnline, JoiningAnOpenRoomShowsItsCarsWithTheirDriversNamesUntilTheyLeave) {
    Peer& first = GamePeer("Bea");
    first.client.CreateRoom();
    ASSERT_TRUE(PumpUntil([&] { return first.client.InRoom(); }));
    first.client.Spawn("Golf-3", {4, 0, 0}, {}, 0, 0, {});
    ASSERT_TRUE(PumpUntil([&] { return !first.heard.accepted.empty(); }));

    BuildScene();
    ASSERT_TRUE(FramesUntil([&] { return OwnCar() != nullptr && RemoteCar() != nullptr; }));
    EXPECT_FALSE(Logged("Joining to random room has failed!")) << "a room had space";
    EXPECT_EQ(room().RoomName(), first.client.Room());

    SceneObject* theirs = RemoteCar()->Owner();
    SceneObject* tagObject = theirs->FindChild("NameTag");
    ASSERT_NE(tagObject, nullptr);
    EXPECT_EQ(tagObject->GetComponent<PlayerNameTag>()->playerName, "Bea");
    EXPECT_EQ(tagObject->GetComponent<engine::TextMesh>()->text, "Bea");
    Frame();
    EXPECT_GT(tagObject->WorldPosition().y, theirs->WorldPosition().y + 2) << "the name floats over the car";

    first.client.Disconnect();
    ASSERT_TRUE(FramesUntil([&] { return RemoteCar() == nullptr; }));
    EXPECT_NE(OwnCar(), nullptr);
    EXPECT_FALSE(panel->activeSelf()) << "another player leaving is no problem of ours";
}

// Hits travel as "RpcDamage" with the hit car's view id, sent through that car's view: every
// copy of it hears the call, and only that car's bar drops.
TEST_F(NetworkManagerOnline, HitsBetweenTwoPlayersLowerTheHitCarsHealthOnEveryCopy) {
    BuildScene();
    ASSERT_TRUE(FramesUntil([&] { return OwnCar() && OwnCar()->GetComponent<NetworkView>()->ViewID() != 0; }));
    Peer& other = GamePeer("Bea");
    other.client.JoinRandomRoom();
    ASSERT_TRUE(PumpUntil([&] { return other.client.Views().size() == 1; }));
    other.client.Spawn("Golf-3", {6, 0, 0}, {}, 0, 0, {});
    ASSERT_TRUE(FramesUntil([&] { return RemoteCar() != nullptr && !other.heard.accepted.empty(); }));
    const uint32_t mine = OwnCar()->GetComponent<NetworkView>()->ViewID();
    const uint32_t theirs = other.heard.accepted[0].second;
    auto health = [](SceneObject* car) {
        return car->GetComponent<CarCustomization>()->HealthBar->GetComponent<engine::Slider>()->value();
    };
    auto* own = OwnCar()->GetComponent<CarCustomization>();
    own->ResetHealth();

    // The other player hits this player's car: a call for another car changes nothing.
    ASSERT_TRUE(other.client.SendRpc(mine, "RpcDamage", RpcTarget::All, {int32_t(theirs)}));
    ASSERT_TRUE(other.client.SendRpc(mine, "RpcDamage", RpcTarget::All, {int32_t(mine)}));
    ASSERT_TRUE(FramesUntil([&] { return health(OwnCar()) < 1; }));
    EXPECT_NEAR(health(OwnCar()), 0.66f, 1e-4f);
    for (int hit = 0; hit < 3; ++hit) other.client.SendRpc(mine, "RpcDamage", RpcTarget::All, {int32_t(mine)});
    ASSERT_TRUE(FramesUntil([&] { return own->totaledDamaged; }));
    EXPECT_EQ(health(OwnCar()), 0.0f) << "three hits empty the bar and it stays at 0";

    // This player hits theirs: the call reaches the other player and the copy here.
    SceneObject* copy = RemoteCar()->Owner();
    copy->GetComponent<CarCustomization>()->ResetHealth();
    const size_t heardBefore = other.heard.calls.size(); // its own calls came back to it too
    copy->GetComponent<CarCustomization>()->RemoveHealth(int(theirs));
    ASSERT_TRUE(FramesUntil([&] { return other.heard.calls.size() > heardBefore && health(copy) < 1; }));
    const Recorder::Call& call = other.heard.calls.back();
    EXPECT_EQ(call.name, "RpcDamage");
    EXPECT_EQ(call.viewId, theirs);
    EXPECT_EQ(call.args, (RpcArgs{int32_t(theirs)}));
    EXPECT_EQ(call.sender.id, room().LocalPlayer().id);
    EXPECT_NEAR(health(copy), 0.66f, 1e-4f);
    for (int hit = 0; hit < 2; ++hit) copy->GetComponent<CarCustomization>()->RemoveHealth(int(theirs));
    ASSERT_TRUE(FramesUntil([&] { return health(copy) == 0; }));
    EXPECT_FALSE(copy->GetComponent<CarCustomization>()->totaledDamaged) << "the game over is the owner's to show";
}

TEST_F(NetworkManagerOnline, LosingTheServerSavesTheStoreAndOffersTheMenu) {
    const auto file =
        std::filesystem::temp_directory_path() / ("rampcity-netmanager-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(file);
    ASSERT_TRUE(prefs().Open(file));
    OnlineContext();
    BuildScene();
    manager->reconnectSeconds = 1; // no other server to go to: soon given up
    ASSERT_TRUE(FramesUntil([&] { return OwnCar() != nullptr; }));

    prefs().SetInt("DahiliPara", 4321); // earned just before the server goes
    server->Stop();
    // Only the room's turn, not whole frames, whose end writes the store anyway: the loss
    // itself must have written it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!panel->activeSelf() && std::chrono::steady_clock::now() < deadline) {
        room().Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_TRUE(Logged("Connection lost, reconnecting...")) << "it tried to get back first";
    EXPECT_FALSE(reconnecting->activeSelf());
    EXPECT_TRUE(connectionLost->activeSelf());
    EXPECT_FALSE(couldNotConnect->activeSelf());
    EXPECT_NE(OwnCar(), nullptr) << "the player keeps the car";
    {
        engine::PrefsStore onDisk;
        ASSERT_TRUE(onDisk.Open(file));
        EXPECT_EQ(onDisk.GetInt("DahiliPara"), 4321);
    }

    world.time().timeScale = 0;
    manager->BackToMenu();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(Logged("Loading Menu through LoadScreen"));
    prefs().Close();
    std::filesystem::remove(file);
}

TEST_F(NetworkManagerOnline, AServerThatNeverAnswersIsReportedAsUnreachable) {
    const uint16_t port = server->Port();
    server->Stop(); // the port is free again: nothing answers there
    ServerChoice::Instance().SetCommandLineAddress({"127.0.0.1", port});
    BuildScene();
    manager->timeoutSeconds = 1;
    const double started = world.time().unscaledTime;
    ASSERT_TRUE(FramesUntil([&] { return panel->activeSelf(); }, 2000));
    // Game time, which the frames set: the scene's time-out holds whatever the machine's load.
    // The transport may give up first, on its own clock; never later than the scene says.
    EXPECT_LE(world.time().unscaledTime - started, 1.1) << "the scene's time-out holds";
    EXPECT_TRUE(couldNotConnect->activeSelf());
    EXPECT_FALSE(connectionLost->activeSelf());
    EXPECT_FALSE(joined->activeSelf());
    EXPECT_EQ(OwnCar(), nullptr);
}

// A tunnel: the line goes quiet for a few seconds and comes back. The player sees that the game
// is reconnecting, not the lost-connection panel, and drives on in the same room with the same
// car; the other player's copy of it only stood still meanwhile.
TEST_F(NetworkManagerOnline, ADroppedConnectionShowsReconnectingAndGetsTheSameCarBack) {
    nettest::UdpRelay relay(server->Port());
    ServerChoice::Instance().SetCommandLineAddress({"127.0.0.1", relay.Port()});
    BuildScene();
    manager->timeoutSeconds = 1; // the line's loss is noticed soon
    ASSERT_TRUE(FramesUntil([&] { return OwnCar() && OwnCar()->GetComponent<NetworkView>()->ViewID() != 0; }));
    Peer& other = GamePeer("Bea");
    other.client.JoinRandomRoom();
    ASSERT_TRUE(FramesUntil([&] { return other.client.InRoom(); }));
    other.client.Spawn("Golf-1", {5, 1, 50}, {}, 0, 0, {});
    ASSERT_TRUE(FramesUntil([&] { return other.client.Views().size() == 2 && RemoteCar() != nullptr; }));
    const uint32_t carId = OwnCar()->GetComponent<NetworkView>()->ViewID();
    const std::string roomName = room().RoomName();

    relay.Cut();
    ASSERT_TRUE(FramesUntil([&] { return reconnecting->activeSelf(); }));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_NE(RemoteCar(), nullptr) << "the other car stands where it was";
    relay.Restore();
    ASSERT_TRUE(FramesUntil([&] { return !reconnecting->activeSelf(); }));
    EXPECT_TRUE(Logged("Rejoined Room"));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(room().RoomName(), roomName);
    ASSERT_NE(OwnCar(), nullptr);
    EXPECT_EQ(OwnCar()->GetComponent<NetworkView>()->ViewID(), carId);
    EXPECT_NE(RemoteCar(), nullptr);
    EXPECT_EQ(spawnPoint->ChildCount(), 1u) << "no second car was spawned";
    EXPECT_TRUE(other.heard.destroyed.empty());
    EXPECT_TRUE(other.heard.left.empty());
    // The car streams again to the other player.
    const size_t statesBefore = other.heard.states.size();
    EXPECT_TRUE(FramesUntil([&] { return other.heard.states.size() > statesBefore + 3; }));
}

// The server goes and another takes its place: the old room is gone, so the game joins a room
// there and shares the same car again, from where it stands, under a new id.
TEST_F(NetworkManagerOnline, WhenTheRoomIsGoneTheCarCarriesOnInAnotherRoom) {
    BuildScene();
    manager->timeoutSeconds = 1;
    ASSERT_TRUE(FramesUntil([&] { return OwnCar() && OwnCar()->GetComponent<NetworkView>()->ViewID() != 0; }));
    SceneObject* car = OwnCar();
    const std::string oldRoom = room().RoomName();
    const uint16_t port = server->Port();
    server->Stop();
    ASSERT_TRUE(FramesUntil([&] { return reconnecting->activeSelf(); }));
    RoomServerConfig config = Config();
    config.rpcs = GameRpcCatalog();
    server = std::make_unique<RoomServer>(config);
    ASSERT_TRUE(server->StartInProcess(port));
    ASSERT_TRUE(FramesUntil([&] { return !reconnecting->activeSelf(); }));
    Peer& other = GamePeer("Bea");
    other.client.JoinRandomRoom();
    ASSERT_TRUE(FramesUntil([&] { return other.client.Views().size() == 1; }));
    EXPECT_TRUE(Logged("Joined another room"));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_NE(room().RoomName(), oldRoom);
    EXPECT_EQ(OwnCar(), car) << "the same car, not a new one";
    EXPECT_EQ(spawnPoint->ChildCount(), 1u);
    EXPECT_NE(car->GetComponent<NetworkView>()->ViewID(), 0u);
    EXPECT_EQ(other.client.Views().begin()->second.owner.id, room().LocalPlayer().id);
}

// On a loaded machine both games may get no turn for seconds while the server runs on: the
// scene's and the server's time-outs ride that out, and play goes on where it was.
TEST_F(NetworkManagerOnline, GamesThatStallForSecondsKeepTheirRoom) {
    BuildScene();
    ASSERT_TRUE(FramesUntil([&] { return OwnCar() && OwnCar()->GetComponent<NetworkView>()->ViewID() != 0; }));
    Peer& other = GamePeer("Bea");
    other.client.JoinRandomRoom();
    ASSERT_TRUE(PumpUntil([&] { return other.client.Views().size() == 1; }));

    std::this_thread::sleep_for(std::chrono::seconds(3));
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(room().InRoom());
    EXPECT_TRUE(other.client.InRoom());
    EXPECT_TRUE(other.heard.left.empty()) << "nobody timed out";
    EXPECT_EQ(other.client.Views().size(), 1u);
}

// 1,100 connections that never play hold the server, from forty addresses, none over its share:
// the game still gets in, makes its room and spawns its car, and another player meets it there.
TEST_F(NetworkManagerOnline, TheGameGetsInAndPlaysWhileACrowdHoldsTheServer) {
    for (int a = 1; a <= 40; ++a) {
        crowds.push_back(std::make_unique<HostileCrowd>("127.0.1." + std::to_string(a), 28));
        ASSERT_TRUE(crowds.back()->Ok());
        crowds.back()->ConnectAll(server->Port(), 28);
    }
    // The crowd settles in: its count holds still for a while.
    auto crowdSize = [&] {
        size_t n = 0;
        for (auto& c : crowds) n += c->Connected();
        return n;
    };
    size_t last = SIZE_MAX;
    auto stillSince = std::chrono::steady_clock::now();
    const auto settleBy = stillSince + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < settleBy &&
           std::chrono::steady_clock::now() - stillSince < std::chrono::milliseconds(1500)) {
        Frame();
        if (crowdSize() != last) last = crowdSize(), stillSince = std::chrono::steady_clock::now();
    }
    ASSERT_GE(crowdSize(), server->Config().maxConnections / 2) << "the crowd holds the server";
    BuildScene();
    ASSERT_TRUE(FramesUntil([&] { return OwnCar() && OwnCar()->GetComponent<NetworkView>()->ViewID() != 0; }));
    EXPECT_TRUE(joined->activeSelf());
    Peer& other = GamePeer("Bea");
    other.client.JoinRandomRoom();
    ASSERT_TRUE(FramesUntil([&] { return other.client.InRoom() && other.client.Views().size() == 1; }));
    other.client.Spawn("Golf-3", {6, 0, 0}, {}, 0, 0, {});
    ASSERT_TRUE(FramesUntil([&] { return RemoteCar() != nullptr; }));
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(NetworkManagerOnline, LeavingTheGameSceneLeavesTheRoom) {
    BuildScene();
    ASSERT_TRUE(FramesUntil([&] { return OwnCar() != nullptr; }));
    Peer& other = GamePeer("Bea");
    other.client.JoinRandomRoom();
    ASSERT_TRUE(PumpUntil([&] { return other.client.Views().size() == 1; }));

    world.Destroy(world.FindByName("NetworkManager"));
    Frame();
    ASSERT_TRUE(PumpUntil([&] { return !other.heard.left.empty(); }));
    EXPECT_EQ(other.heard.left[0].second, LeaveReason::Disconnected);
    EXPECT_TRUE(other.client.Views().empty()) << "the car went with its driver";
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(panel->activeSelf()) << "leaving on purpose is not a lost connection";
}

} // namespace
