/*
 * Holds the permitted calls and tests a call against them, name first, then argument count, then
 * each type. The fingerprint condenses the same list into one number, so two builds can compare
 * theirs.
 */
#include "platform/net/RpcCatalog.h"

#include "platform/net/Protocol.h"

namespace platform::net {

bool RpcCatalog::Add(std::string name, std::vector<RpcArgType> args) {
    if (name.empty() || name.size() > kMaxRpcNameBytes || args.size() > kMaxRpcArgs) return false;
    // Adding a name again replaces its argument list.
    calls_.insert_or_assign(std::move(name), std::move(args));
    return true;
}

// The pointer leads into the map: adding other names leaves it valid, adding this one again
// changes the list behind it.
const std::vector<RpcArgType>* RpcCatalog::Find(std::string_view name) const {
    auto it = calls_.find(name);
    return it == calls_.end() ? nullptr : &it->second;
}

std::string RpcCatalog::Check(std::string_view name, const RpcArgs& args) const {
    const std::vector<RpcArgType>* expected = Find(name);
    if (!expected) return "remote call '" + std::string(name) + "' is not registered";
    // Equal counts keep the index below in range for both lists.
    if (expected->size() != args.size()) {
        return "remote call '" + std::string(name) + "' takes " + std::to_string(expected->size()) +
               " arguments, got " + std::to_string(args.size());
    }
    for (size_t i = 0; i < args.size(); ++i) {
        if (TypeOf(args[i]) != (*expected)[i]) {
            return "remote call '" + std::string(name) + "' argument " + std::to_string(i + 1) + " must be " +
                   RpcArgTypeName((*expected)[i]) + ", got " + RpcArgTypeName(TypeOf(args[i]));
        }
    }
    return {};
}

uint32_t RpcCatalog::Fingerprint() const {
    // FNV-1a over the sorted names and their argument types.
    uint32_t h = 2166136261u;
    auto mix = [&h](uint8_t b) {
        h ^= b;
        h *= 16777619u;
    };
    // The map is sorted by name, so the order of the Add calls does not affect the result.
    for (const auto& [name, args] : calls_) {
        for (char c : name) mix(uint8_t(c));
        // 0 ends the name and 0xFF the entry; neither equals a type, which run from 1 to 5.
        mix(0);
        for (RpcArgType t : args) mix(uint8_t(t));
        mix(0xFF);
    }
    return h;
}

const RpcCatalog& GameRpcCatalog() {
    // Built once, on the first call, even if threads race to it.
    static const RpcCatalog catalog = [] {
        RpcCatalog c;
        // A hit on a car: the damaged car's view id.
        c.Add("RpcDamage", {RpcArgType::Int});
        return c;
    }();
    return catalog;
}

} // namespace platform::net
