// The room server under a full house: 100 rooms of 8 clients, each streaming its car's state
// ten times a second, all on loopback. Reports the server's CPU per second of that traffic and
// the latency of one state message from its sender to another player in the room.
// BM_RoomServerProcessCrowd runs the room-server program itself on one core of its own against
// thousands of bots on the other cores, the way a hosted server meets a crowd.
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "platform/net/ByteWriter.h"
#include "platform/net/MessageCodec.h"
#include "platform/net/NetClient.h"
#include "platform/net/PeerTuning.h"
#include "platform/net/RoomServer.h"
#include "bench/NetBenchKit.h"
#include "tests/ChildProcess.h"

namespace {

using namespace platform::net;
using Clock = std::chrono::steady_clock;
using netbench::kStateBytes;
using netbench::Percentiles;
using netbench::PollUntil;
using netbench::StateWithSequence;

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
        const double wall = netbench::StreamAtTenPerSecond(load, seconds, [](auto& b) { return b.accepted.viewId; });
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

// A crowd on the room-server program -----------------------------------------------------------

constexpr int kServerNice = -10, kBotNice = -5;

// One bot: a player with a car, speaking the protocol straight over its ENet peer so one thread
// carries hundreds of them.
struct CrowdBot {
    ENetPeer* peer = nullptr;
    std::string lobby; // one per room, so the room's players find exactly that room
    CrowdBot* creator = nullptr; // makes the room; the others join once it is there
    std::vector<CrowdBot*> waiting; // on the creator: members in the lobby before its room was made
    bool inRoom = false;
    uint32_t viewId = 0;
    Clock::duration phase{}; // where in the tenth of a second its states go, so the crowd is spread
    Clock::time_point nextState;
    uint32_t stamp = 0;
};

// A few rooms of bots on one ENet host bound to a loopback address of its own, so no address
// holds more than the server's default per-address share.
struct CrowdHost {
    ENetHost* host = nullptr;
    std::vector<CrowdBot> bots;
    bool connecting = false; // players arrive a host at a time per thread, not all in one instant
    size_t ready = 0;
};

enum class CrowdPhase { Joining, Streaming, Stopping };

struct CrowdControl {
    std::atomic<CrowdPhase> phase{CrowdPhase::Joining};
    std::atomic<int64_t> windowStartNs{INT64_MAX}, windowEndNs{INT64_MAX};
    std::atomic<size_t> ready{0}, lost{0}, retries{0};
    ENetAddress server{};
};

struct CrowdThread {
    std::vector<CrowdHost> hosts;
    std::vector<float> latenciesUs;
    uint64_t statesSent = 0, statesReceived = 0;
    std::string failure;
};

int64_t SteadyNs(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

void SendTo(ENetPeer* peer, const ClientMessage& message) {
    const std::vector<uint8_t> bytes = Encode(message);
    const bool state = std::holds_alternative<StateMsg>(message);
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), state ? 0 : ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(peer, state ? kStateChannel : kReliableChannel, packet) != 0) enet_packet_destroy(packet);
}

// The state carries its send time, so any member who receives it can time it.
std::vector<uint8_t> TimedState() {
    std::vector<uint8_t> state(kStateBytes, 0x5A);
    const int64_t ns = SteadyNs(Clock::now());
    std::memcpy(state.data(), &ns, sizeof ns);
    return state;
}

void OnCrowdMessage(CrowdThread& t, CrowdControl& control, CrowdHost& host, CrowdBot& bot,
                    const ServerMessage& message) {
    if (std::holds_alternative<WelcomeMsg>(message)) {
        SendTo(bot.peer, JoinLobbyMsg{bot.lobby});
    } else if (std::holds_alternative<JoinedLobbyMsg>(message)) {
        if (bot.creator == &bot) SendTo(bot.peer, CreateRoomMsg{0});
        else if (bot.creator->inRoom) SendTo(bot.peer, JoinRandomRoomMsg{});
        else bot.creator->waiting.push_back(&bot);
    } else if (std::holds_alternative<JoinedRoomMsg>(message)) {
        bot.inRoom = true;
        for (CrowdBot* member : bot.waiting) SendTo(member->peer, JoinRandomRoomMsg{});
        bot.waiting.clear();
        SendTo(bot.peer, SpawnMsg{1, "Car", {}, {}, 0, 0, TimedState()});
    } else if (const auto* accepted = std::get_if<SpawnAcceptedMsg>(&message)) {
        bot.viewId = accepted->viewId;
        ++control.ready;
        ++host.ready;
    } else if (const auto* relay = std::get_if<StateRelayMsg>(&message)) {
        if (relay->state.size() < sizeof(int64_t)) return;
        int64_t sentNs;
        std::memcpy(&sentNs, relay->state.data(), sizeof sentNs);
        if (sentNs < control.windowStartNs.load() || sentNs >= control.windowEndNs.load()) return;
        ++t.statesReceived;
        t.latenciesUs.push_back(float(double(SteadyNs(Clock::now()) - sentNs) / 1000.0));
    } else if (const auto* error = std::get_if<ErrorMsg>(&message)) {
        t.failure = "server error: " + error->text;
    }
}

void Connect(CrowdHost& host, CrowdBot& bot, const ENetAddress& server) {
    bot.peer = enet_host_connect(host.host, &server, kChannelCount, 0);
    bot.peer->data = &bot;
    // Patient, as a player waiting for a busy server would be.
    enet_peer_timeout(bot.peer, 0, 30000, 30000);
}

void RunCrowdThread(CrowdThread& t, CrowdControl& control, const cpu_set_t& cpus) {
    pthread_setaffinity_np(pthread_self(), sizeof cpus, &cpus);
    // Bots that wait behind other programs would add their wait to the latency measured.
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), kBotNice);
    std::string error;
    bool wasStreaming = false;
    while (control.phase.load() != CrowdPhase::Stopping) {
        const bool streaming = control.phase.load() == CrowdPhase::Streaming;
        if (streaming && !wasStreaming) {
            const auto now = Clock::now();
            for (CrowdHost& h : t.hosts)
                for (CrowdBot& bot : h.bots) bot.nextState = now + bot.phase;
        }
        wasStreaming = streaming;
        const auto waiting = std::find_if(t.hosts.begin(), t.hosts.end(), [](const CrowdHost& h) { return !h.connecting; });
        const bool arriving = std::any_of(t.hosts.begin(), t.hosts.end(), [](const CrowdHost& h) {
            return h.connecting && h.ready < h.bots.size();
        });
        if (!arriving && waiting != t.hosts.end()) {
            waiting->connecting = true;
            for (CrowdBot& bot : waiting->bots) Connect(*waiting, bot, control.server);
        }
        for (CrowdHost& h : t.hosts) {
            ENetEvent event;
            while (enet_host_service(h.host, &event, 0) > 0) {
                auto* bot = static_cast<CrowdBot*>(event.peer->data);
                if (event.type == ENET_EVENT_TYPE_CONNECT) {
                    TunePeer(event.peer, 8000);
                    SendTo(event.peer, HelloMsg{kProtocolVersion, GameRpcCatalog().Fingerprint(), "Bot"});
                } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    if (auto message = DecodeServerMessage({event.packet->data, event.packet->dataLength}, error))
                        OnCrowdMessage(t, control, h, *bot, *message);
                    enet_packet_destroy(event.packet);
                } else if (event.type == ENET_EVENT_TYPE_DISCONNECT && !bot->inRoom &&
                           control.phase.load() == CrowdPhase::Joining) {
                    // Tries again, as a player turned away while the crowd arrives would.
                    std::erase(bot->creator->waiting, bot);
                    Connect(h, *bot, control.server);
                    ++control.retries;
                } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                    ++control.lost;
                    t.failure = "a bot was disconnected (reason " + std::to_string(event.data) + ", " +
                                (bot->viewId ? "streaming" : bot->inRoom ? "in its room" : "joining") + ")";
                }
            }
            if (!streaming) continue;
            const auto now = Clock::now();
            for (CrowdBot& bot : h.bots) {
                if (bot.viewId == 0 || now < bot.nextState) continue;
                bot.nextState += std::chrono::milliseconds(100);
                std::vector<uint8_t> state = TimedState();
                int64_t sentNs;
                std::memcpy(&sentNs, state.data(), sizeof sentNs);
                if (sentNs >= control.windowStartNs.load() && sentNs < control.windowEndNs.load()) ++t.statesSent;
                SendTo(bot.peer, StateMsg{bot.viewId, ++bot.stamp, std::move(state)});
            }
            enet_host_flush(h.host);
        }
    }
}

// CPU seconds the process has used, user and system, from /proc.
double ProcessCpuSeconds(pid_t pid) {
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!f) return 0;
    char line[1024] = {};
    const size_t n = std::fread(line, 1, sizeof line - 1, f);
    std::fclose(f);
    line[n] = 0;
    const char* fields = std::strrchr(line, ')');
    unsigned long user = 0, system = 0;
    if (!fields || std::sscanf(fields + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) != 2)
        return 0;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

uint16_t FreeUdpPort() {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// The room-server program beside this benchmark in the build tree (ROOM_SERVER overrides it).
std::filesystem::path RoomServerProgram() {
    if (const char* given = std::getenv("ROOM_SERVER")) return given;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app/room-server/room-server";
}

// The room-server program alone on one core (the last this benchmark may use, or
// ROOM_BENCH_SERVER_CPU), `state.range(0)` bots in rooms of the server's default size on the
// others, each sending its car's state ten times a second. Latency runs from a bot's send to
// each other member's receipt; the server's CPU is its process's user and system time over the
// measured window, as a share of one core.
void BM_RoomServerProcessCrowd(benchmark::State& state) {
    const size_t clients = size_t(state.range(0));
    const RoomServerConfig defaults;
    const size_t perRoom = defaults.maxPlayersPerRoom;
    const size_t perHost = defaults.maxConnectionsPerAddress / perRoom * perRoom;
    const double warmupSeconds = 2, windowSeconds = 10;

    cpu_set_t allowed;
    sched_getaffinity(0, sizeof allowed, &allowed);
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed)) cpus.push_back(c);
    if (cpus.size() < 2) {
        state.SkipWithError("needs two cores: one for the server, the rest for the bots");
        return;
    }
    const int serverCpu = std::getenv("ROOM_BENCH_SERVER_CPU") ? std::atoi(std::getenv("ROOM_BENCH_SERVER_CPU")) : cpus.back();
    cpu_set_t botCpus;
    CPU_ZERO(&botCpus);
    for (int c : cpus)
        if (c != serverCpu) CPU_SET(c, &botCpus);
    const std::filesystem::path program = RoomServerProgram();
    if (!std::filesystem::exists(program)) {
        state.SkipWithError("room-server is not built");
        return;
    }

    for (auto _ : state) {
        const uint16_t port = FreeUdpPort();
        // Raised above everything else on its core (where that is allowed), so a busy machine
        // disturbs the measure as little as it can.
        ChildProcess server("/usr/bin/taskset",
                            {"-c", std::to_string(serverCpu), "nice", "-n", std::to_string(kServerNice), program.string(),
                             "--port", std::to_string(port), "--max-connections",
                             std::to_string(ENET_PROTOCOL_MAXIMUM_PEER_ID)});
        if (!server.WaitForText("listening on")) {
            state.SkipWithError(("room-server did not start: " + server.Log()).c_str());
            return;
        }
        enet_initialize();
        const size_t threadCount = std::min<size_t>(8, size_t(CPU_COUNT(&botCpus)));
        std::vector<CrowdThread> threads(threadCount);
        CrowdControl control;
        enet_address_set_host_ip(&control.server, "127.0.0.1");
        control.server.port = port;
        for (size_t first = 0, h = 0; first < clients; first += perHost, ++h) {
            CrowdHost host;
            ENetAddress local{};
            const std::string ip = "127.0." + std::to_string(2 + h / 250) + "." + std::to_string(1 + h % 250);
            enet_address_set_host_ip(&local, ip.c_str());
            host.host = enet_host_create(&local, perHost, kChannelCount, 0, 0);
            if (!host.host) {
                state.SkipWithError(("cannot open a bot host on " + ip).c_str());
                return;
            }
            host.bots.resize(std::min(perHost, clients - first));
            for (size_t i = 0; i < host.bots.size(); ++i) {
                CrowdBot& bot = host.bots[i];
                bot.lobby = "Crowd" + std::to_string((first + i) / perRoom);
                bot.creator = &host.bots[i / perRoom * perRoom];
                bot.phase = std::chrono::microseconds(100000 * (first + i) / clients);
            }
            threads[h % threadCount].hosts.push_back(std::move(host));
        }
        std::vector<std::thread> running;
        for (CrowdThread& t : threads) running.emplace_back(RunCrowdThread, std::ref(t), std::ref(control), std::cref(botCpus));

        const auto joinDeadline = Clock::now() + std::chrono::seconds(120);
        while (control.ready.load() < clients && control.lost.load() == 0 && Clock::now() < joinDeadline) {
            server.Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const bool joined = control.ready.load() == clients;
        double cpu = 0, wall = 0;
        if (joined) {
            control.phase = CrowdPhase::Streaming;
            const auto settle = Clock::now() + std::chrono::duration<double>(warmupSeconds);
            while (Clock::now() < settle) {
                server.Drain();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            std::fprintf(stderr, "NetBench: %zu bots in rooms (server pid %d), measuring for %.0f s\n", clients,
                         int(server.Pid()), windowSeconds);
            const auto windowStart = Clock::now();
            const double cpuStart = ProcessCpuSeconds(server.Pid());
            control.windowStartNs = SteadyNs(windowStart);
            while (Clock::now() - windowStart < std::chrono::duration<double>(windowSeconds)) {
                server.Drain();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            const auto windowEnd = Clock::now();
            control.windowEndNs = SteadyNs(windowEnd);
            cpu = ProcessCpuSeconds(server.Pid()) - cpuStart;
            wall = std::chrono::duration<double>(windowEnd - windowStart).count();
            // What was sent inside the window still arriving.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        control.phase = CrowdPhase::Stopping;
        for (std::thread& t : running) t.join();

        std::vector<float> latencies;
        uint64_t sent = 0, received = 0;
        std::string failure;
        for (CrowdThread& t : threads) {
            latencies.insert(latencies.end(), t.latenciesUs.begin(), t.latenciesUs.end());
            sent += t.statesSent;
            received += t.statesReceived;
            if (failure.empty()) failure = t.failure;
            for (CrowdHost& h : t.hosts) enet_host_destroy(h.host);
        }
        enet_deinitialize();
        server.Signal(SIGTERM);
        server.WaitForExit();
        if (!joined) {
            if (const char* logTo = std::getenv("ROOM_BENCH_SERVER_LOG")) {
                if (std::FILE* f = std::fopen(logTo, "w")) {
                    std::fputs(server.Log().c_str(), f);
                    std::fclose(f);
                }
            }
            state.SkipWithError(("only " + std::to_string(control.ready.load()) + " of " + std::to_string(clients) +
                                 " bots got into a room" + (failure.empty() ? "" : ": " + failure))
                                    .c_str());
            return;
        }
        std::sort(latencies.begin(), latencies.end());
        const auto at = [&](double q) { return latencies.empty() ? 0.0 : double(latencies[size_t(q * double(latencies.size() - 1))]); };
        state.counters["clients"] = double(clients);
        state.counters["latency_p50_us"] = at(0.5);
        state.counters["latency_p99_us"] = at(0.99);
        state.counters["latency_max_us"] = at(1.0);
        state.counters["states_sent_per_s"] = double(sent) / wall;
        state.counters["states_relayed_per_s"] = double(received) / wall;
        state.counters["relayed_share"] = double(received) / double(std::max<uint64_t>(1, sent * (perRoom - 1)));
        state.counters["server_cpu_share"] = cpu / wall;
        // Holds when a busy machine gives the server less than its core: the share alone then
        // says more about the neighbours than about the server.
        state.counters["server_cpu_us_per_relay"] = 1e6 * cpu / double(std::max<uint64_t>(1, received));
        state.counters["bots_lost"] = double(control.lost.load());
        state.counters["join_retries"] = double(control.retries.load());
    }
}
BENCHMARK(BM_RoomServerProcessCrowd)->Arg(4000)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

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
