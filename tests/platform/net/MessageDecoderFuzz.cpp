// Coverage-guided fuzzing of the message decoders with libFuzzer (ProtocolFuzzTest is the
// random-input run for builds without it). Built by the RAMPCITY_FUZZ configuration (see
// tests/CMakeLists.txt), whose test "fuzz.MessageDecoder" runs it a few seconds from seeds that
// MessageDecoderSeeds writes; a long run:
//   mkdir -p /tmp/corpus && build-fuzz/tests/message_decoder_seeds /tmp/corpus
//   build-fuzz/tests/message_decoder_fuzz -max_total_time=600 -max_len=4200 /tmp/corpus
// Every decoded message is encoded and decoded again, which must give a message of the same size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/net/MessageCodec.h"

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
