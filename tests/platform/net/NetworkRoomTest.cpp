// The game-side layer: one world whose NetworkRoom shares objects with bare clients (another
// world cannot run beside it on one thread, since behaviours reach theirs through
// World::Current). The bare clients speak for the other players.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ResourceLibrary.h"
#include "platform/net/ByteWriter.h"
#include "platform/net/MotionSmoother.h"
#include "platform/net/NetworkRoom.h"
#include "platform/net/NetworkView.h"
#include "tests/platform/net/NetTestKit.h"

using namespace nettest;

class NetTestHorn : public engine::Behaviour {
public:
    std::vector<int> honks;
    std::vector<uint32_t> honkers;
    int flashes = 0;
    bool sawViewOnCreate = false;
    bool mineOnCreate = false;

    void OnCreated() override {
        if (auto* view = Owner()->GetComponent<NetworkView>()) {
            sawViewOnCreate = true;
            mineOnCreate = view->IsMine();
        }
    }
    void Honk(int loudness) {
        honks.push_back(loudness);
        honkers.push_back(Owner()->GetComponent<NetworkView>()->RpcSender().id);
    }
    void Flash() { ++flashes; }
};

REFLECT_TYPE(NetTestHorn) {
    METHOD(Honk);
    METHOD(Flash);
}

namespace {

struct RoomEvents : NetworkRoomCallbacks {
    int connected = 0, joinedRooms = 0, leftRooms = 0;
    std::vector<std::pair<PlayerInfo, LeaveReason>> left;
    std::vector<DisconnectInfo> disconnects;
    void OnConnectedToServer(const PlayerInfo&) override { ++connected; }
    void OnJoinedRoom(const std::string&) override { ++joinedRooms; }
    void OnLeftRoom() override { ++leftRooms; }
    void OnPlayerLeft(const PlayerInfo& p, LeaveReason r) override { left.emplace_back(p, r); }
    void OnDisconnected(const DisconnectInfo& i) override { disconnects.push_back(i); }
};

std::vector<uint8_t> CarState(const engine::Vec3& position, const engine::Quat& wheel) {
    ByteWriter smoother;
    const Pose wheelPose{{1, 0, 1}, wheel};
    MotionSmoother::WritePose(smoother, {position, engine::Quat::Identity()}, std::span(&wheelPose, 1));
    ByteWriter view; // one streamed component behind its length
    view.Blob(smoother.Data());
    return view.Take();
}

class NetworkRoomWorld : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        world.Resources().AddPrefab("NetTestCar", engine::Json::parse(R"({
            "name": "NetTestCar",
            "components": [{"type": "NetTestHorn"},
                           {"type": "MotionSmoother", "children": [{"ref": "Wheel"}]}],
            "children": [{"name": "Wheel", "position": [1, 0, 1]}]})"));
        room().SetRpcCatalog(TestCatalog());
        room().AddCallbacks(&events);
        room().SetPlayerName("Local");
        ASSERT_TRUE(room().Connect("127.0.0.1", server->Port()));
        ASSERT_TRUE(FramesUntil([&] { return room().IsConnected(); }));
        room().JoinLobby("Ramp6");
        ASSERT_TRUE(FramesUntil([&] { return !room().LobbyName().empty(); }));
    }
    void TearDown() override {
        room().RemoveCallbacks(&events);
        NetFixture::TearDown();
    }

    NetworkRoom& room() { return world.Service<NetworkRoom>(); }
    // One frame of 1/60 s of game time; the small sleep lets the server thread answer within
    // about a frame, as it would on a real network's timescale.
    void Frame() {
        world.RunFrame(1.0f / 60.0f);
        PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // At least `minFrames` frames of game time, and at least half a minute of real time: the
    // server answers on its own thread, which a busy machine may leave waiting for seconds.
    bool FramesUntil(const std::function<bool()>& done, int minFrames = 600) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; !done() && (i < minFrames || std::chrono::steady_clock::now() < deadline); ++i) Frame();
        return done();
    }
    uint32_t WorldMs() const { return uint32_t(world.time().unscaledTime * 1000.0); }
    std::vector<NetworkView*> Views() { return world.FindAllComponents<NetworkView>(); }
    NetworkView* RemoteCopy() {
        for (NetworkView* v : Views())
            if (!v->IsMine()) return v;
        return nullptr;
    }
    // A bare client in the world's room, which the world created.
    Peer& JoinWorldsRoom(const std::string& name) {
        if (!room().InRoom()) {
            room().CreateRoom();
            EXPECT_TRUE(FramesUntil([&] { return room().InRoom(); }));
        }
        Peer& p = InRoom(name, "Ramp6", false);
        EXPECT_EQ(p.client.Room(), room().RoomName());
        return p;
    }

    RoomEvents events;
    engine::World world;
};

TEST_F(NetworkRoomWorld, ASpawnIsBuiltHereAtOnceAndReachesTheOthersWithItsOwner) {
    Peer& other = JoinWorldsRoom("Other");
    engine::SceneObject* car = room().Spawn("NetTestCar", {5, 0, 2}, engine::Quat::Euler(0, 45, 0));
    ASSERT_NE(car, nullptr);
    auto* view = car->GetComponent<NetworkView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsMine());
    EXPECT_EQ(view->OwnerPlayer(), room().LocalPlayer());
    EXPECT_TRUE(car->GetComponent<NetTestHorn>()->sawViewOnCreate) << "the view is there from the first hook";
    EXPECT_TRUE(car->GetComponent<NetTestHorn>()->mineOnCreate);
    EXPECT_EQ(car->LocalPosition(), (engine::Vec3{5, 0, 2}));

    ASSERT_TRUE(FramesUntil([&] { return view->ViewID() != 0 && other.heard.spawned.size() == 1; }));
    const ViewRecord& seen = other.heard.spawned[0];
    EXPECT_EQ(seen.id, view->ViewID());
    EXPECT_EQ(seen.owner.name, "Local");
    EXPECT_EQ(seen.resource, "NetTestCar");
    EXPECT_EQ(seen.position, (engine::Vec3{5, 0, 2}));

    // A second of game time streams about ten states, each in the smoother's layout.
    car->SetLocalPosition({6, 0, 2});
    car->SetLocalRotation(engine::Quat::Identity());
    const size_t before = other.heard.states.size();
    for (int i = 0; i < 60; ++i) Frame();
    PumpFor(20);
    const size_t streamed = other.heard.states.size() - before;
    EXPECT_GE(streamed, 8u);
    EXPECT_LE(streamed, 11u);
    EXPECT_EQ(other.heard.states.back().state, CarState({6, 0, 2}, engine::Quat::Identity()));

    // Hung under a spawn point, the car still streams where it is in the world: the other
    // players' copies stand at their scene's root.
    engine::SceneObject* spawnPoint = world.CreateObject("SpawnPoint");
    spawnPoint->SetLocalPosition({100, 0, 0});
    car->SetParent(spawnPoint, false);
    for (int i = 0; i < 12; ++i) Frame();
    PumpFor(20);
    EXPECT_EQ(other.heard.states.back().state, CarState({106, 0, 2}, engine::Quat::Identity()));
}

TEST_F(NetworkRoomWorld, ARemoteCopyFollowsTheStreamSmoothlyAndCoastsBrieflyWhenItStops) {
    Peer& owner = JoinWorldsRoom("Owner");
    owner.client.Spawn("NetTestCar", {0, 0, 0}, {}, 0, WorldMs(), CarState({0, 0, 0}, {}));
    ASSERT_TRUE(FramesUntil([&] { return RemoteCopy() != nullptr; }));
    NetworkView* copy = RemoteCopy();
    EXPECT_EQ(copy->OwnerPlayer().name, "Owner");
    EXPECT_FALSE(copy->Owner()->GetComponent<NetTestHorn>()->mineOnCreate);
    ASSERT_TRUE(PumpUntil([&] { return !owner.heard.accepted.empty(); }));
    const uint32_t viewId = owner.heard.accepted[0].second;
    engine::SceneObject* car = copy->Owner();
    engine::SceneObject* wheel = car->FindChild("Wheel");

    // The owner drives along x at 6 m/s and turns its wheel, sending ten times a second.
    const float speed = 6.0f;
    std::vector<float> xs;
    for (int frame = 0; frame < 120; ++frame) {
        const float t = float(frame) / 60.0f;
        if (frame % 6 == 0)
            owner.client.SendState(viewId, WorldMs(), CarState({speed * t, 0, 0}, engine::Quat::Euler(t * 90, 0, 0)));
        owner.client.Flush();
        Frame();
        xs.push_back(car->LocalPosition().x);
    }
    const float step = speed / 60.0f;
    for (size_t i = 30; i < xs.size(); ++i) {
        EXPECT_GE(xs[i], xs[i - 1] - 1e-4f) << "frame " << i << " went backwards";
        EXPECT_LE(xs[i] - xs[i - 1], 2.5f * step) << "frame " << i << " jumped instead of gliding";
    }
    // Shown a little in the past: behind the newest pose, but not by much more than the delay.
    const float newestX = speed * (114.0f / 60.0f);
    EXPECT_LT(xs.back(), newestX);
    EXPECT_GT(xs.back(), newestX - speed * 0.4f);
    EXPECT_GT(engine::AngleBetween(wheel->LocalRotation(), engine::Quat::Identity()), 30.0f) << "the wheel turned too";

    // The stream stops: the copy coasts on for a moment, then holds still.
    for (int i = 0; i < 60; ++i) Frame();
    const float resting = car->LocalPosition().x;
    EXPECT_GT(resting, newestX) << "it carried on past the last pose";
    EXPECT_LT(resting, newestX + speed * 0.35f) << "but only briefly";
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(car->LocalPosition().x, resting);
}

TEST_F(NetworkRoomWorld, ACallRunsTheReflectedMethodOnEveryCopyTheSendersIncluded) {
    Peer& other = JoinWorldsRoom("Other");
    engine::SceneObject* mine = room().Spawn("NetTestCar", {}, {});
    auto* view = mine->GetComponent<NetworkView>();
    auto* horn = mine->GetComponent<NetTestHorn>();
    // Made before the server has given the id: it waits for it rather than being lost.
    ASSERT_TRUE(view->RPC("Honk", RpcTarget::All, {7}));
    EXPECT_TRUE(horn->honks.empty()) << "the sender's copy runs it when the server relays it";
    ASSERT_TRUE(FramesUntil([&] { return horn->honks.size() == 1 && other.heard.calls.size() == 1; }));
    EXPECT_EQ(horn->honks[0], 7);
    EXPECT_EQ(horn->honkers[0], room().LocalPlayer().id);
    EXPECT_EQ(other.heard.calls[0].name, "Honk");

    EXPECT_FALSE(view->RPC("SelfDestruct")) << "not in the catalog";
    EXPECT_FALSE(view->RPC("Honk", RpcTarget::All, {std::string("loud")})) << "wrong argument type";

    // The other player's car: its copy here runs the calls that player makes.
    other.client.Spawn("NetTestCar", {}, {}, 0, WorldMs(), {});
    ASSERT_TRUE(FramesUntil([&] { return RemoteCopy() != nullptr && !other.heard.accepted.empty(); }));
    const uint32_t theirs = other.heard.accepted[0].second;
    auto* theirHorn = RemoteCopy()->Owner()->GetComponent<NetTestHorn>();
    other.client.SendRpc(theirs, "Honk", RpcTarget::Others, {3});
    other.client.SendRpc(theirs, "Flash", RpcTarget::All, {});
    ASSERT_TRUE(FramesUntil([&] { return theirHorn->flashes == 1; }));
    EXPECT_EQ(theirHorn->honks, std::vector<int>{3});
    EXPECT_EQ(theirHorn->honkers, std::vector<uint32_t>{other.client.PlayerId()});

    // A call with several arguments goes to a handler, as a reflected method takes one.
    RpcArgs received;
    RemoteCopy()->OnRpc("Tag", [&](const PlayerInfo&, const RpcArgs& args) { received = args; });
    const RpcArgs tag{std::string("winner"), RpcBytes{{1, 2}}, 1.5f, true};
    other.client.SendRpc(theirs, "Tag", RpcTarget::All, tag);
    ASSERT_TRUE(FramesUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, tag);
}

TEST_F(NetworkRoomWorld, ALateJoinerBuildsEveryLiveViewWhereItIsNow) {
    Peer& owner = InRoom("Owner", "Ramp6", true);
    owner.client.Spawn("NetTestCar", {0, 0, 0}, {}, 0, 0, CarState({0, 0, 0}, {}));
    ASSERT_TRUE(PumpUntil([&] { return !owner.heard.accepted.empty(); }));
    Peer& watcher = InRoom("Watcher", "Ramp6", false);
    ASSERT_TRUE(PumpUntil([&] { return watcher.client.Views().size() == 1; }));
    const uint32_t viewId = owner.heard.accepted[0].second;
    owner.client.SendState(viewId, 100, CarState({40, 0, 3}, {}));
    ASSERT_TRUE(PumpUntil([&] { return !watcher.heard.states.empty(); }));

    room().JoinRandomRoom();
    ASSERT_TRUE(FramesUntil([&] { return RemoteCopy() != nullptr; }));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(RemoteCopy()->Owner()->LocalPosition(), (engine::Vec3{40, 0, 3}));
    EXPECT_EQ(RemoteCopy()->OwnerPlayer().name, "Owner");
}

TEST_F(NetworkRoomWorld, CopiesGoWithTheirOwnerAndWhenThisClientLeaves) {
    Peer& a = JoinWorldsRoom("A");
    Peer& b = JoinWorldsRoom("B");
    a.client.Spawn("NetTestCar", {}, {}, 0, 0, {});
    b.client.Spawn("NetTestCar", {}, {}, 0, 0, {});
    engine::SceneObject* mine = room().Spawn("NetTestCar", {}, {});
    ASSERT_TRUE(FramesUntil([&] { return Views().size() == 3 && mine->GetComponent<NetworkView>()->ViewID(); }));

    a.client.Disconnect();
    ASSERT_TRUE(FramesUntil([&] { return Views().size() == 2; }));
    ASSERT_EQ(events.left.size(), 1u);
    EXPECT_EQ(events.left[0].first.name, "A");
    EXPECT_EQ(events.left[0].second, LeaveReason::Disconnected);

    room().LeaveRoom();
    Frame();
    ASSERT_EQ(Views().size(), 1u) << "B's copy went; this client's own car stays";
    EXPECT_EQ(Views()[0]->Owner(), mine);
    EXPECT_EQ(Views()[0]->ViewID(), 0u);
    ASSERT_TRUE(PumpUntil([&] { return b.client.Views().size() == 1; })) << "the others lose this client's car";
    EXPECT_TRUE(FramesUntil([&] { return events.leftRooms == 1; }));
    EXPECT_EQ(room().Spawn("NetTestCar", {}, {}), nullptr) << "no spawning outside a room";
}

TEST_F(NetworkRoomWorld, LosingTheServerIsReportedWithItsReasonAndClearsTheRoom) {
    Peer& other = JoinWorldsRoom("Other");
    other.client.Spawn("NetTestCar", {}, {}, 0, 0, {});
    engine::SceneObject* mine = room().Spawn("NetTestCar", {}, {});
    ASSERT_TRUE(FramesUntil([&] { return Views().size() == 2; }));

    server->Stop();
    ASSERT_TRUE(FramesUntil([&] { return !events.disconnects.empty(); }));
    EXPECT_EQ(events.disconnects[0].reason, DisconnectInfo::Reason::ServerClosed);
    Frame();
    EXPECT_EQ(Views().size(), 1u);
    EXPECT_FALSE(room().InRoom());
    EXPECT_FALSE(mine->GetComponent<NetworkView>()->RPC("Flash"));
    for (int i = 0; i < 30; ++i) Frame(); // nothing left to send to: frames just carry on
}

} // namespace
