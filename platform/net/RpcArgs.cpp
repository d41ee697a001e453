/*
 * Gives a call argument its type tag, a printable name for that tag and the payload size it counts
 * for.
 */
#include "platform/net/RpcArgs.h"

namespace platform::net {

const char* RpcArgTypeName(RpcArgType type) {
    switch (type) {
    case RpcArgType::Int: return "int";
    case RpcArgType::Float: return "float";
    case RpcArgType::Bool: return "bool";
    case RpcArgType::String: return "string";
    case RpcArgType::Bytes: return "bytes";
    }
    // Reached when a number cast to the enum matches no case.
    return "?";
}

RpcArgType TypeOf(const RpcArg& arg) {
    // The variant's order follows the enum's, which starts at 1.
    return static_cast<RpcArgType>(arg.index() + 1);
}

// Counts values alone, without tags or lengths: 7, true and "abc" give 4 + 1 + 3 = 8.
size_t RpcPayloadBytes(const RpcArgs& args) {
    size_t total = 0;
    for (const RpcArg& arg : args) {
        if (auto* s = std::get_if<std::string>(&arg)) total += s->size();
        else if (auto* b = std::get_if<RpcBytes>(&arg)) total += b->data.size();
        else if (std::holds_alternative<bool>(arg)) total += 1;
        else total += 4;
    }
    return total;
}

} // namespace platform::net
