#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/RpcArgs.h"

namespace platform::net {

// The remote calls the game may make, each with the argument types it takes. The server
// relays only these, checked argument by argument, so a client cannot make the others run
// methods the game never meant to expose. Clients and server must hold the same list; the
// fingerprint sent in the hello lets the server turn away a build that disagrees.
class RpcCatalog {
public:
    // False (and nothing added) for an empty or over-long name or too many arguments.
    bool Add(std::string name, std::vector<RpcArgType> args = {});
    const std::vector<RpcArgType>* Find(std::string_view name) const;
    // Empty when the call may be relayed, otherwise why not.
    std::string Check(std::string_view name, const RpcArgs& args) const;
    uint32_t Fingerprint() const;
    size_t Size() const { return calls_.size(); }

private:
    std::map<std::string, std::vector<RpcArgType>, std::less<>> calls_;
};

// The calls of this game. A new remote call is added here, so the room server and every
// client build know it.
const RpcCatalog& GameRpcCatalog();

} // namespace platform::net
