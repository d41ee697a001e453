// A long random-input run of the decoders, for builds without libFuzzer (see
// MessageDecoderFuzz.cpp for the coverage-guided one). Bounded by its iteration count and
// seeded, so a failure repeats.
#include <gtest/gtest.h>

#include <random>

#include "platform/net/MessageCodec.h"

namespace {

using namespace platform::net;

std::vector<std::vector<uint8_t>> Seeds() {
    return {
        Encode(ClientMessage{HelloMsg{kProtocolVersion, 1, "Ali"}}),
        Encode(ClientMessage{SpawnMsg{1, "Car", {1, 2, 3}, {}, 1, 2, {1, 2, 3}}}),
        Encode(ClientMessage{StateMsg{1, 2, {1, 2, 3, 4, 5}}}),
        Encode(ClientMessage{RpcMsg{1, RpcTarget::All, "Tag", {1, 2.0f, false, std::string("s"), RpcBytes{{1}}}}}),
        Encode(ClientMessage{InterestMsg{{1, 2}}}),
        Encode(ServerMessage{JoinedRoomMsg{"R", 8, {{1, "A"}, {2, "B"}}}}),
        Encode(ServerMessage{ViewSpawnedMsg{1, {1, "A"}, "Car", {}, {}, 0, 0, {7}}}),
        Encode(ServerMessage{RpcRelayMsg{1, 2, "Honk", {3}}}),
        Encode(ServerMessage{ErrorMsg{ErrorCode::Malformed, "x"}}),
    };
}

// Whatever decodes must encode back to a message of the same size that decodes again: the
// decoder may not read a field differently from how the encoder writes it.
template <class Decode>
void Check(std::span<const uint8_t> input, Decode decode) {
    std::string error;
    auto message = decode(input, error);
    if (!message) {
        ASSERT_FALSE(error.empty());
        return;
    }
    const std::vector<uint8_t> again = Encode(*message);
    ASSERT_EQ(again.size(), input.size());
    ASSERT_TRUE(decode(again, error)) << error;
}

TEST(ProtocolFuzz, RandomAndMutatedInputNeverBreaksTheDecoders) {
    std::mt19937 rng(20240611);
    const auto seeds = Seeds();
    auto client = [](std::span<const uint8_t> b, std::string& e) { return DecodeClientMessage(b, e); };
    auto server = [](std::span<const uint8_t> b, std::string& e) { return DecodeServerMessage(b, e); };
    std::vector<uint8_t> input;
    for (int i = 0; i < 1000000; ++i) {
        if (i % 4 == 0) {
            // Pure noise, with a plausible type byte half the time.
            input.resize(rng() % 64);
            for (auto& b : input) b = uint8_t(rng());
            if (!input.empty() && rng() % 2) input[0] = uint8_t(1 + rng() % 12 + (rng() % 2) * 63);
        } else {
            // A valid message with a few bytes flipped, inserted, removed or overwritten by a
            // boundary value; these get past the first checks and reach the deep ones.
            input = seeds[rng() % seeds.size()];
            const int edits = 1 + int(rng() % 4);
            for (int e = 0; e < edits; ++e) {
                const size_t at = input.empty() ? 0 : rng() % input.size();
                switch (rng() % 4) {
                case 0: if (!input.empty()) input[at] ^= uint8_t(1u << (rng() % 8)); break;
                case 1: input.insert(input.begin() + long(at), uint8_t(rng())); break;
                case 2: if (!input.empty()) input.erase(input.begin() + long(at)); break;
                case 3: {
                    static constexpr uint8_t kEdges[] = {0, 1, 0x7F, 0x80, 0xFF, 32, 33, 64};
                    if (!input.empty()) input[at] = kEdges[rng() % std::size(kEdges)];
                    break;
                }
                }
            }
        }
        Check(input, client);
        Check(input, server);
        if (HasFatalFailure()) {
            ADD_FAILURE() << "iteration " << i;
            return;
        }
    }
}

} // namespace
