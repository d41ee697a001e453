#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/net/Messages.h"

namespace platform::net {

class ByteWriter;

std::vector<uint8_t> Encode(const ClientMessage& message);
std::vector<uint8_t> Encode(const ServerMessage& message);

// Null, with `error` saying why, for anything truncated, oversized, of an unknown type, with
// out-of-range values or trailing bytes. Never throws and never reads past `bytes`.
std::optional<ClientMessage> DecodeClientMessage(std::span<const uint8_t> bytes, std::string& error);
std::optional<ServerMessage> DecodeServerMessage(std::span<const uint8_t> bytes, std::string& error);

// A car's state as it crosses the server: every player streams one ten times a second, and the
// server reads and relays it without copying it into a message of its own.
struct StateFields {
    uint32_t viewId = 0;
    uint32_t stateTime = 0;
    std::span<const uint8_t> state; // within the bytes it was read from
};

// Whether `bytes` is a client's state message by its type byte (it may still be broken).
bool IsStateMessage(std::span<const uint8_t> bytes);
// The state message in `bytes`, checked as DecodeClientMessage checks it; null with `error` when
// it is broken or another message.
std::optional<StateFields> DecodeStateMessage(std::span<const uint8_t> bytes, std::string& error);
// The relay of `state` to the other players, byte for byte what Encode(StateRelayMsg) makes,
// written into `out` (cleared first) so a reused writer allocates nothing.
void EncodeStateRelay(const StateFields& state, ByteWriter& out);

// The name of a message's type for logs ("spawn", "state"...).
const char* MessageName(const ClientMessage& message);

} // namespace platform::net
