#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/Messages.h"

namespace platform::net {

std::vector<uint8_t> Encode(const ClientMessage& message);
std::vector<uint8_t> Encode(const ServerMessage& message);

// Null, with `error` saying why, for anything truncated, oversized, of an unknown type, with
// out-of-range values or trailing bytes. Never throws and never reads past `bytes`.
std::optional<ClientMessage> DecodeClientMessage(std::span<const uint8_t> bytes, std::string& error);
std::optional<ServerMessage> DecodeServerMessage(std::span<const uint8_t> bytes, std::string& error);

// The name of a message's type for logs ("spawn", "state"...).
const char* MessageName(const ClientMessage& message);

} // namespace platform::net
