// Coverage-guided fuzzing of the message decoders with libFuzzer. Not part of the unit tests
// (ProtocolFuzzTest is their random-input run); built by hand with clang against an existing
// build's engine library, from the repository root:
//   N=platform/net; clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Iplatform -Iengine \
//     tests/platform/net/MessageDecoderFuzz.cpp $N/MessageCodec.cpp $N/ByteReader.cpp $N/ByteWriter.cpp \
//     $N/RpcArgs.cpp $N/Protocol.cpp build-net/engine/libengine.a $(pkg-config --libs sdl2 bullet sqlite3) \
//     -lpthread -o /tmp/decoder-fuzz
//   mkdir -p /tmp/corpus && /tmp/decoder-fuzz -max_total_time=60 -max_len=4200 /tmp/corpus
// Every decoded message is encoded and decoded again, which must give a message of the same size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "net/MessageCodec.h"

namespace {

template <class Decode>
void RoundTrip(const uint8_t* data, size_t size, Decode decode) {
    std::string error;
    auto message = decode(std::span<const uint8_t>(data, size), error);
    if (!message) return;
    const std::vector<uint8_t> again = platform::net::Encode(*message);
    if (again.size() != size || !decode(again, error)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RoundTrip(data, size, [](std::span<const uint8_t> b, std::string& e) {
        return platform::net::DecodeClientMessage(b, e);
    });
    RoundTrip(data, size, [](std::span<const uint8_t> b, std::string& e) {
        return platform::net::DecodeServerMessage(b, e);
    });
    return 0;
}
