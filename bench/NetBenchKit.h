#pragma once
// What the room server benchmarks share: the state a bot streams, a poll loop with a deadline,
// and the latency percentiles they report.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace netbench {

using Clock = std::chrono::steady_clock;

inline constexpr size_t kStateBytes = 64; // about a car with four wheels

// A state whose first four bytes carry a sequence number, for the receiver to time it by.
inline std::vector<uint8_t> StateWithSequence(uint32_t seq) {
    std::vector<uint8_t> state(kStateBytes, 0x5A);
    std::memcpy(state.data(), &seq, 4);
    return state;
}

// Polls every bot (anything with a `client`) until `done`, for at most `seconds`.
template <class Bot, class Done>
bool PollUntil(std::vector<std::unique_ptr<Bot>>& bots, Done done, int seconds = 20) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline) {
        for (auto& b : bots) b->client.Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

// Every bot of `load` streams the state of its view (`viewOf(bot)`) ten times a second, the
// sends spread evenly over each tenth, for `seconds`; returns the seconds it took.
template <class Bot, class ViewOf>
double StreamAtTenPerSecond(const std::vector<Bot*>& load, double seconds, ViewOf viewOf) {
    const auto start = Clock::now();
    std::vector<Clock::time_point> nextSend(load.size());
    for (size_t i = 0; i < load.size(); ++i) nextSend[i] = start + std::chrono::microseconds(100000 * i / load.size());
    uint32_t stamp = 0;
    while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
        const auto now = Clock::now();
        for (size_t i = 0; i < load.size(); ++i) {
            if (now >= nextSend[i]) {
                nextSend[i] += std::chrono::milliseconds(100);
                load[i]->client.SendState(viewOf(*load[i]), ++stamp, StateWithSequence(0));
            }
            load[i]->client.Poll();
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline void Percentiles(benchmark::State& state, std::vector<double> us, const char* prefix) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    // Appended rather than concatenated: g++ 12 sees a false overflow in `string + literal` here.
    const auto counter = [&](const char* suffix) -> benchmark::Counter& {
        return state.counters[std::string(prefix).append(suffix)];
    };
    counter("_p50_us") = us[us.size() / 2];
    counter("_p99_us") = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

} // namespace netbench
