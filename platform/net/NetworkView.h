#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "platform/net/Messages.h"

namespace platform::net {

class NetworkRoom;

// Makes an object one of the room's shared objects: the copy on the player who spawned it
// is "mine" and drives it, every other player holds a copy that follows. Added by
// NetworkRoom::Spawn on the spawning side and when a spawn arrives on the others, before the
// object joins the world, so the object's behaviours can ask IsMine from OnCreated on.
//
// The streamed state is the WriteState output of every NetworkStreamed component of the
// object and its descendants, depth first, each behind a two-byte length; both sides build
// the same prefab, so the order matches.
class NetworkView : public engine::Behaviour {
public:
    bool IsMine() const { return isMine_; }
    // 0 until the server has given the spawn its id (only ever on the owner's copy).
    uint32_t ViewID() const { return viewId_; }
    const PlayerInfo& OwnerPlayer() const { return owner_; }
    const std::string& ResourceName() const { return resource_; }
    uint8_t Group() const { return group_; }

    // Runs the reflected method `method` on every copy of this object: on each copy, every
    // component of the object that has a method of that name. The method takes at most one
    // argument (the call's first); calls with more reach handlers set with OnRpc. With
    // RpcTarget::All the sender's copy runs it too, when the server relays it back, so every
    // copy sees the calls in the same order. False when the call is not in the game's catalog
    // or there is no room.
    bool RPC(const std::string& method, RpcTarget target = RpcTarget::All, RpcArgs args = {});
    using RpcHandler = std::function<void(const PlayerInfo& sender, const RpcArgs& args)>;
    void OnRpc(const std::string& method, RpcHandler handler);
    // While a remote call runs: who made it.
    const PlayerInfo& RpcSender() const { return rpcSender_; }

    // While ReadState runs: when the owner wrote that state, in seconds on its own clock.
    double ReceivedStateTime() const { return receivedStateTime_; }

    std::vector<uint8_t> CaptureState();
    void ApplyState(std::span<const uint8_t> state, uint32_t stateTimeMs);
    void RunRpc(const PlayerInfo& sender, const std::string& method, const RpcArgs& args);

    void OnDestroyed() override;

private:
    friend class NetworkRoom;
    struct QueuedRpc {
        std::string method;
        RpcTarget target;
        RpcArgs args;
    };

    bool isMine_ = false;
    uint32_t viewId_ = 0;
    PlayerInfo owner_;
    std::string resource_;
    uint8_t group_ = 0;
    bool removedByNetwork_ = false;
    std::vector<QueuedRpc> queuedRpcs_; // made before the server gave the id
    std::unordered_map<std::string, RpcHandler> handlers_;
    PlayerInfo rpcSender_;
    double receivedStateTime_ = 0;
    int64_t stateClockMs_ = -1; // the owner's clock, unwrapped from its 32-bit field
};

} // namespace platform::net
