// Room servers behind the shared directory against one server alone: the same number of clients
// per server, each streaming its car's state ten times a second, in full rooms of eight that the
// directory spreads over the servers. Reports each setup's relay latency (a probe pair in a room
// of every server, polled on a thread of its own) and the CPU the busiest server spends per
// second. The three-server case starts a redis-server of its own on the loopback.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/net/RoomServer.h"
#include "bench/NetBenchKit.h"
#include "tests/platform/net/RedisProcess.h"

namespace {

using namespace platform::net;
using netbench::Clock;
using netbench::PollUntil;
using netbench::StateWithSequence;

constexpr int kPerRoom = 8;

struct Client : NetClientListener {
    NetClient client{GameRpcCatalog()};
    uint32_t viewId = 0;
    bool joinFailed = false;
    // As a probe's receiver: the view it times and when each sequence number went out.
    uint32_t watched = 0;
    const std::vector<Clock::time_point>* sentAt = nullptr;
    std::vector<double> latenciesUs;

    Client() { client.SetListener(this); }
    void OnSpawnAccepted(uint32_t, const ViewRecord& view) override { viewId = view.id; }
    void OnJoinRandomFailed(const std::string&) override { joinFailed = true; }
    void OnViewState(const ViewRecord& view) override {
        if (view.id != watched || !sentAt || view.state.size() < 4) return;
        uint32_t seq;
        std::memcpy(&seq, view.state.data(), 4);
        if (seq < sentAt->size())
            latenciesUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - (*sentAt)[seq]).count());
    }
};

void BM_RoomServersBehindTheDirectory(benchmark::State& state) {
    const int serverCount = int(state.range(0));
    const int clientsPerServer = int(state.range(1));
    const double seconds = 4.0;
    engine::Log::SetEchoToStderr(false);

    for (auto _ : state) {
        std::unique_ptr<nettest::RedisProcess> redis;
        if (serverCount > 1) {
            redis = std::make_unique<nettest::RedisProcess>();
            if (!redis->Error().empty()) {
                state.SkipWithError(redis->Error().c_str());
                return;
            }
        }
        std::vector<std::unique_ptr<RoomServer>> servers;
        for (int i = 0; i < serverCount; ++i) {
            RoomServerConfig config;
            config.port = 0;
            config.maxPlayersPerRoom = kPerRoom;
            config.reservedConnections = 8;
            config.maxConnections = size_t(clientsPerServer) * 2 + 16;
            config.maxConnectionsPerAddress = config.maxConnections;
            if (redis) config.directory = redis->Url();
            servers.push_back(std::make_unique<RoomServer>(config));
            if (!servers.back()->StartInProcess(0)) {
                state.SkipWithError("a server did not start");
                return;
            }
        }

        // Every client asks the server it was given; the directory sends it on to the room.
        const size_t total = size_t(serverCount * clientsPerServer);
        std::vector<std::unique_ptr<Client>> all;
        for (size_t i = 0; i < total; ++i) {
            all.push_back(std::make_unique<Client>());
            all.back()->client.SetPlayerName("Bot" + std::to_string(i));
            all.back()->client.Connect("127.0.0.1", servers[i % servers.size()]->Port());
        }
        auto count = [&](auto pred) {
            return size_t(std::count_if(all.begin(), all.end(), [&](auto& c) { return pred(*c); }));
        };
        bool ok = PollUntil(all, [&] { return count([](Client& c) { return c.client.IsConnected(); }) == total; });
        for (auto& c : all) c->client.JoinLobby("Bench");
        ok = ok && PollUntil(all, [&] { return count([](Client& c) { return c.client.InLobby(); }) == total; });
        // A room at a time: its first player makes it (on the server with the fewest players),
        // the other seven ask for any room and are sent to it.
        for (size_t first = 0; ok && first < total; first += kPerRoom) {
            all[first]->client.CreateRoom();
            ok = PollUntil(all, [&] { return all[first]->client.InRoom(); }, 30);
            const size_t end = std::min(total, first + kPerRoom);
            for (size_t i = first + 1; i < end; ++i) all[i]->client.JoinRandomRoom();
            ok = ok && PollUntil(all, [&] {
                for (size_t i = first + 1; i < end; ++i)
                    if (all[i]->joinFailed || !all[i]->client.InRoom()) return false;
                return true;
            });
        }
        for (auto& c : all) c->client.Spawn("Car", {}, {}, 0, 0, StateWithSequence(0));
        ok = ok && PollUntil(all, [&] { return count([](Client& c) { return c.viewId != 0; }) == total; });
        if (!ok) {
            state.SkipWithError("could not fill the rooms");
            return;
        }

        // A probe pair in one room of each server.
        std::map<uint16_t, std::vector<Client*>> firstRoomOf;
        std::map<uint16_t, std::string> roomOf;
        for (auto& c : all) {
            const uint16_t port = c->client.Server().port;
            if (!roomOf.count(port)) roomOf[port] = c->client.Room();
            if (c->client.Room() == roomOf[port] && firstRoomOf[port].size() < 2) firstRoomOf[port].push_back(c.get());
        }
        std::vector<Clock::time_point> sentAt(size_t(seconds * 50) + 16);
        std::vector<std::pair<Client*, Client*>> probes;
        for (auto& [port, pair] : firstRoomOf) {
            if (pair.size() < 2) continue;
            pair[1]->watched = pair[0]->viewId;
            pair[1]->sentAt = &sentAt;
            probes.emplace_back(pair[0], pair[1]);
        }
        std::vector<Client*> load;
        for (auto& c : all)
            if (std::none_of(probes.begin(), probes.end(),
                             [&](auto& p) { return p.first == c.get() || p.second == c.get(); }))
                load.push_back(c.get());

        std::atomic<bool> stop{false};
        std::thread probeThread([&] {
            const auto start = Clock::now();
            uint32_t seq = 1;
            while (!stop.load()) {
                if (Clock::now() - start >= std::chrono::milliseconds(20) * seq && seq < sentAt.size()) {
                    sentAt[seq] = Clock::now();
                    for (auto& [sender, receiver] : probes) {
                        sender->client.SendState(sender->viewId, seq, StateWithSequence(seq));
                        sender->client.Flush();
                    }
                    ++seq;
                }
                for (auto& [sender, receiver] : probes) {
                    sender->client.Poll();
                    receiver->client.Poll();
                }
            }
        });

        std::vector<RoomServerStats> before;
        for (auto& s : servers) before.push_back(s->Stats());
        const double wall = netbench::StreamAtTenPerSecond(load, seconds, [](auto& b) { return b.viewId; });
        double busiest = 0, cpu = 0, statesIn = 0;
        for (size_t i = 0; i < servers.size(); ++i) {
            const RoomServerStats after = servers[i]->Stats();
            const double used = (after.cpuSeconds - before[i].cpuSeconds) / wall;
            busiest = std::max(busiest, used);
            cpu += used;
            statesIn += double(after.messagesIn - before[i].messagesIn) / wall;
        }
        stop = true;
        probeThread.join();

        std::vector<double> us;
        for (auto& [sender, receiver] : probes) us.insert(us.end(), receiver->latenciesUs.begin(), receiver->latenciesUs.end());
        netbench::Percentiles(state, us, "relay");
        state.counters["probe_delivered"] = double(us.size()) / double(probes.size());
        state.counters["servers"] = serverCount;
        state.counters["clients"] = double(total);
        state.counters["states_in_per_s"] = statesIn;
        state.counters["busiest_server_cpu_per_s"] = busiest;
        state.counters["all_servers_cpu_per_s"] = cpu;
        std::map<uint16_t, size_t> perServer;
        for (auto& c : all) ++perServer[c->client.Server().port];
        size_t fewest = total, most = 0;
        for (auto& [port, n] : perServer) {
            fewest = std::min(fewest, n);
            most = std::max(most, n);
        }
        state.counters["clients_on_fullest_server"] = double(most);
        state.counters["clients_on_emptiest_server"] = double(fewest);
        all.clear();
        for (auto& s : servers) s->Stop();
    }
    engine::Log::SetEchoToStderr(true);
}
// 240 and 640 clients per server (30 and 80 full rooms each): one server alone, then three behind
// the directory.
BENCHMARK(BM_RoomServersBehindTheDirectory)
    ->Args({1, 240})
    ->Args({3, 240})
    ->Args({1, 640})
    ->Args({3, 640})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
