// Hits on cars ("RpcDamage") through a real server that checks them: only a player with a car
// near the hit car gets one through, by where the cars' last states put them, and a flood of
// hits on one car is cut to a few.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "platform/net/ByteWriter.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "tests/platform/net/NetTestKit.h"

namespace {

using namespace nettest;
using engine::Vec3;

// A car's view state as a car streams it, as far as the server reads it.
std::vector<uint8_t> CarState(const Vec3& position) {
    ByteWriter out;
    out.U16(0);
    out.Bool(true);
    out.Bool(false);
    out.Vector(position);
    out.PatchU16(0, uint16_t(out.Size() - 2));
    return out.Take();
}

class RoomServerDamage : public NetFixture {
protected:
    void SetUp() override {
        RoomServerConfig config = Config();
        config.rpcs = GameRpcCatalog();
        config.statePosition = platform::NetworkCarSync::PositionInViewState;
        StartServer(config);
        target = &Player("Target", true);
        target->client.Spawn("Golf-1", {0, 0, 0}, {}, 0, 0, CarState({0, 0, 0}));
        near = &Player("Near", false);
        far = &Player("Far", false);
        carless = &Player("Carless", false);
        // Each drives from where it spawned: the server must go by the states, not the spawns.
        near->client.Spawn("Golf-2", {300, 0, 0}, {}, 0, 0, CarState({300, 0, 0}));
        far->client.Spawn("Golf-3", {8, 0, 0}, {}, 0, 0, CarState({8, 0, 0}));
        ASSERT_TRUE(PumpUntil([&] {
            return !target->heard.accepted.empty() && !near->heard.accepted.empty() && !far->heard.accepted.empty();
        }));
        targetCar = target->heard.accepted[0].second;
        ASSERT_TRUE(near->client.SendState(near->heard.accepted[0].second, 100, CarState({10, 0, 3})));
        ASSERT_TRUE(far->client.SendState(far->heard.accepted[0].second, 100, CarState({200, 0, 0})));
        ASSERT_TRUE(PumpUntil([&] {
            const ViewRecord* n = carless->client.FindView(near->heard.accepted[0].second);
            const ViewRecord* f = carless->client.FindView(far->heard.accepted[0].second);
            return n && f && n->stateTime == 100 && f->stateTime == 100;
        }));
    }
    Peer& Player(const std::string& name, bool create) { return InRoom(name, "Ramp6", create, GameRpcCatalog()); }
    size_t HitsHeard() const {
        size_t n = 0;
        for (const Recorder::Call& c : target->heard.calls) n += c.name == "RpcDamage" ? 1 : 0;
        return n;
    }
    void Hit(Peer& from, int times = 1) {
        for (int i = 0; i < times; ++i)
            from.client.SendRpc(targetCar, "RpcDamage", RpcTarget::All, {int32_t(targetCar)});
    }

    Peer *target = nullptr, *near = nullptr, *far = nullptr, *carless = nullptr;
    uint32_t targetCar = 0;
};

TEST_F(RoomServerDamage, OnlyAPlayerWithACarNearTheHitCarGetsAHitThrough) {
    struct Case {
        Peer* from;
        bool relayed;
        const char* logged;
    };
    for (const Case& c : {Case{carless, false, "it has no car in the room"},
                          Case{far, false, "its nearest car is 200 m away, more than 25 m"},
                          Case{near, true, nullptr}}) {
        const uint64_t logFrom = engine::Log::NextSequence();
        const size_t before = HitsHeard();
        Hit(*c.from);
        // A marker call after it: once the marker is in, the hit has been dealt with.
        ASSERT_TRUE(target->client.SendRpc(targetCar, "RpcDamage", RpcTarget::All, {int32_t(0)}));
        ASSERT_TRUE(PumpUntil([&] { return HitsHeard() >= before + 1 + (c.relayed ? 1 : 0); }));
        PumpFor(50);
        EXPECT_EQ(HitsHeard(), before + 1 + (c.relayed ? 1 : 0)) << c.from->client.PlayerName();
        if (c.logged) {
            const std::string refused = "refused RpcDamage from player " + std::to_string(c.from->client.PlayerId());
            EXPECT_TRUE(engine::Log::ContainsSince(refused, logFrom)) << refused;
            EXPECT_TRUE(engine::Log::ContainsSince(c.logged, logFrom)) << c.logged;
        }
    }
    // Refused hits cost nobody the connection.
    for (Peer* p : {target, near, far, carless}) EXPECT_TRUE(p->client.IsConnected());
    EXPECT_EQ(server->Stats().drops, 0u);
}

TEST_F(RoomServerDamage, AFloodOfHitsOnOneCarIsCutToAFew) {
    const uint64_t logFrom = engine::Log::NextSequence();
    Hit(*near, 30);
    ASSERT_TRUE(PumpUntil([&] { return engine::Log::ContainsSince("more hits on that car than it can take", logFrom); }));
    PumpFor(200);
    const double burst = server->Config().damageHitBurst;
    EXPECT_GE(HitsHeard(), size_t(burst));
    EXPECT_LE(HitsHeard(), size_t(burst) + 2) << "a flood gets a burst and what refills meanwhile";
    EXPECT_TRUE(near->client.IsConnected());
}

} // namespace
