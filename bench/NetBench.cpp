// The room server under a full house: 100 rooms of 8 clients, each streaming its car's state
// ten times a second, all on loopback. Reports the server's CPU per second of that traffic and
// the latency of one state message from its sender to another player in the room.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "log/Log.h"
#include "net/ByteWriter.h"
#include "net/MessageCodec.h"
#include "net/NetClient.h"
#include "net/RoomServer.h"

namespace {

using namespace platform::net;
using Clock = std::chrono::steady_clock;

constexpr size_t kStateBytes = 64; // about a car with four wheels

struct Probe : NetClientListener {
    uint32_t watchedView = 0;
    std::vector<Clock::time_point> sentAt;
    std::vector<double> latenciesUs;
    void OnViewState(const ViewRecord& view) override {
        if (view.id != watchedView || view.state.size() < 4) return;
        uint32_t seq;
        std::memcpy(&seq, view.state.data(), 4);
        if (seq < sentAt.size())
            latenciesUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sentAt[seq]).count());
    }
};

struct Accepted : NetClientListener {
    uint32_t viewId = 0;
    void OnSpawnAccepted(uint32_t, const ViewRecord& view) override { viewId = view.id; }
};

struct BenchClient {
    NetClient client;
    Accepted accepted;
    BenchClient() : client(GameRpcCatalog()) { client.SetListener(&accepted); }
};

template <class Done>
bool PollUntil(std::vector<std::unique_ptr<BenchClient>>& clients, Done done, int seconds = 20) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline) {
        for (auto& c : clients) c->client.Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

std::vector<uint8_t> StateWithSequence(uint32_t seq) {
    std::vector<uint8_t> state(kStateBytes, 0x5A);
    std::memcpy(state.data(), &seq, 4);
    return state;
}

void Percentiles(benchmark::State& state, std::vector<double> us, const char* prefix) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    // Appended rather than concatenated: g++ 12 sees a false overflow in `string + literal` here.
    const auto counter = [&](const char* suffix) -> benchmark::Counter& { return state.counters[std::string(prefix).append(suffix)]; };
    counter("_p50_us") = us[us.size() / 2];
    counter("_p99_us") = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

void BM_RoomServerFullHouse(benchmark::State& state) {
    const int rooms = int(state.range(0));
    const int perRoom = 8;
    const double seconds = 3.0;
    engine::Log::SetEchoToStderr(false);

    for (auto _ : state) {
        RoomServerConfig config;
        config.port = 0;
        // Every bot is on the loopback, and all of them wait in the lobby together before
        // the rooms fill: the per-address share and the reserve would turn them away.
        config.reservedConnections = 8;
        config.maxConnections = size_t(rooms * perRoom) + config.reservedConnections + 8;
        config.maxConnectionsPerAddress = config.maxConnections;
        RoomServer server(config);
        if (!server.StartInProcess(0)) {
            state.SkipWithError("server did not start");
            return;
        }
        // Client 0 sends the probe states and client 1 times them; both are in the first room.
        std::vector<std::unique_ptr<BenchClient>> all;
        for (int i = 0; i < rooms * perRoom; ++i) {
            all.push_back(std::make_unique<BenchClient>());
            all.back()->client.SetPlayerName("Bot" + std::to_string(i));
            all.back()->client.Connect("127.0.0.1", server.Port());
        }
        auto count = [&](auto pred) {
            return size_t(std::count_if(all.begin(), all.end(), [&](auto& c) { return pred(c->client); }));
        };
        bool ok = PollUntil(all, [&] { return count([](NetClient& c) { return c.IsConnected(); }) == all.size(); });
        for (auto& c : all) c->client.JoinLobby("Bench");
        ok = ok && PollUntil(all, [&] { return count([](NetClient& c) { return c.InLobby(); }) == all.size(); });
        // Creators first, the probe's room oldest; random joins then fill the rooms in turn.
        all[0]->client.CreateRoom(perRoom);
        ok = ok && PollUntil(all, [&] { return all[0]->client.InRoom(); });
        for (int r = 1; r < rooms; ++r) all[size_t(r * perRoom)]->client.CreateRoom(perRoom);
        ok = ok && PollUntil(all, [&] { return count([](NetClient& c) { return c.InRoom(); }) == size_t(rooms); });
        all[1]->client.JoinRandomRoom();
        ok = ok && PollUntil(all, [&] { return all[1]->client.InRoom(); });
        for (size_t i = 2; i < all.size(); ++i)
            if (!all[i]->client.InRoom()) all[i]->client.JoinRandomRoom();
        ok = ok && PollUntil(all, [&] { return count([](NetClient& c) { return c.InRoom(); }) == all.size(); });
        for (auto& c : all) c->client.Spawn("Car", {}, {}, 0, 0, StateWithSequence(0));
        ok = ok && PollUntil(all, [&] {
            return size_t(std::count_if(all.begin(), all.end(), [](auto& c) { return c->accepted.viewId != 0; })) ==
                   all.size();
        });
        ok = ok && all[0]->client.Room() == all[1]->client.Room();
        if (!ok) {
            state.SkipWithError("could not fill the rooms");
            return;
        }

        // The probe pair moves to its own thread, polled without pause so its own loop adds
        // as little as possible to what is measured. It sends at 50 Hz, within a player's
        // allowance, for enough samples to read a tail from.
        Probe probe;
        probe.watchedView = all[0]->accepted.viewId;
        NetClient& sender = all[0]->client;
        NetClient& receiver = all[1]->client;
        receiver.SetListener(&probe);
        std::vector<BenchClient*> load;
        for (size_t i = 2; i < all.size(); ++i) load.push_back(all[i].get());
        std::atomic<bool> stop{false};
        std::thread probeThread([&] {
            const auto start = Clock::now();
            uint32_t seq = 1;
            probe.sentAt.resize(size_t(seconds * 50) + 16);
            while (!stop.load()) {
                const auto now = Clock::now();
                if (now - start >= std::chrono::milliseconds(20) * seq && seq < probe.sentAt.size()) {
                    probe.sentAt[seq] = Clock::now();
                    sender.SendState(probe.watchedView, seq, StateWithSequence(seq));
                    sender.Flush();
                    ++seq;
                }
                sender.Poll();
                receiver.Poll();
            }
        });

        const RoomServerStats before = server.Stats();
        const auto start = Clock::now();
        std::vector<Clock::time_point> nextSend(load.size());
        for (size_t i = 0; i < load.size(); ++i) nextSend[i] = start + std::chrono::microseconds(100000 * i / load.size());
        uint32_t stamp = 0;
        while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
            const auto now = Clock::now();
            for (size_t i = 0; i < load.size(); ++i) {
                if (now >= nextSend[i]) {
                    nextSend[i] += std::chrono::milliseconds(100);
                    load[i]->client.SendState(load[i]->accepted.viewId, ++stamp, StateWithSequence(0));
                }
                load[i]->client.Poll();
            }
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const RoomServerStats after = server.Stats();
        stop = true;
        probeThread.join();

        state.counters["server_cpu_per_s"] = (after.cpuSeconds - before.cpuSeconds) / wall;
        state.counters["states_in_per_s"] = double(after.messagesIn - before.messagesIn) / wall;
        state.counters["server_cpu_us_per_state"] =
            1e6 * (after.cpuSeconds - before.cpuSeconds) / double(std::max<uint64_t>(1, after.messagesIn - before.messagesIn));
        state.counters["messages_out_per_s"] = double(after.messagesOut - before.messagesOut) / wall;
        state.counters["probe_delivered"] = double(probe.latenciesUs.size());
        Percentiles(state, probe.latenciesUs, "state_latency");
        state.counters["clients"] = double(all.size());
        all.clear();
        load.clear();
        server.Stop();
    }
    engine::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_RoomServerFullHouse)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same message on a quiet server: what the path itself costs.
void BM_StateLatencyQuietServer(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    RoomServerConfig config;
    config.port = 0;
    // Back to back, the probe sends far faster than a player may.
    config.messagesPerSecond = config.messageBurst = 1e9;
    config.bytesPerSecond = config.byteBurst = 1e12;
    RoomServer server(config);
    server.StartInProcess(0);
    std::vector<std::unique_ptr<BenchClient>> both;
    for (int i = 0; i < 2; ++i) {
        both.push_back(std::make_unique<BenchClient>());
        both.back()->client.Connect("127.0.0.1", server.Port());
    }
    PollUntil(both, [&] { return both[0]->client.IsConnected() && both[1]->client.IsConnected(); });
    for (auto& c : both) c->client.JoinLobby("Quiet");
    PollUntil(both, [&] { return both[0]->client.InLobby() && both[1]->client.InLobby(); });
    both[0]->client.CreateRoom();
    PollUntil(both, [&] { return both[0]->client.InRoom(); });
    both[1]->client.JoinRandomRoom();
    both[0]->client.Spawn("Car", {}, {}, 0, 0, {});
    PollUntil(both, [&] { return both[1]->client.Views().size() == 1 && both[0]->accepted.viewId != 0; });

    Probe probe;
    probe.watchedView = both[0]->accepted.viewId;
    both[1]->client.SetListener(&probe);
    uint32_t seq = 0;
    for (auto _ : state) {
        const size_t had = probe.latenciesUs.size();
        probe.sentAt.resize(size_t(seq) + 1);
        probe.sentAt[seq] = Clock::now();
        both[0]->client.SendState(probe.watchedView, seq, StateWithSequence(seq));
        both[0]->client.Flush();
        const auto deadline = Clock::now() + std::chrono::milliseconds(100);
        while (probe.latenciesUs.size() == had && Clock::now() < deadline) {
            both[1]->client.Poll();
            both[0]->client.Poll();
        }
        ++seq;
    }
    Percentiles(state, probe.latenciesUs, "state_latency");
    state.counters["delivered"] = double(probe.latenciesUs.size()) / double(std::max<uint32_t>(seq, 1));
    both.clear();
    server.Stop();
    engine::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_StateLatencyQuietServer)->Iterations(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Encoding and decoding one state relay, the message the server handles most.
void BM_StateCodec(benchmark::State& state) {
    const StateMsg message{42, 1000, std::vector<uint8_t>(kStateBytes, 7)};
    std::string error;
    for (auto _ : state) {
        std::vector<uint8_t> bytes = Encode(ClientMessage{message});
        auto decoded = DecodeClientMessage(bytes, error);
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_StateCodec);

} // namespace
