#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform::net {

// Raw bytes as a call argument, kept apart from text so neither is mistaken for the other.
struct RpcBytes {
    std::vector<uint8_t> data;
    bool operator==(const RpcBytes&) const = default;
};

enum class RpcArgType : uint8_t { Int = 1, Float = 2, Bool = 3, String = 4, Bytes = 5 };
const char* RpcArgTypeName(RpcArgType type);

using RpcArg = std::variant<int32_t, float, bool, std::string, RpcBytes>;
using RpcArgs = std::vector<RpcArg>;

RpcArgType TypeOf(const RpcArg& arg);
// The bytes the values take, the measure the payload cap applies to.
size_t RpcPayloadBytes(const RpcArgs& args);

} // namespace platform::net
