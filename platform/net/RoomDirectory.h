#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "platform/net/RateLimiter.h"

namespace platform::net {

struct ServerSession;

// A view as the server keeps it: enough to introduce it to a player who joins later.
struct ServerView {
    uint32_t id = 0;
    uint32_t ownerId = 0;
    std::string resource;
    engine::Vec3 position;
    engine::Quat rotation;
    uint8_t group = 0;
    uint32_t stateTime = 0;
    std::vector<uint8_t> state;
    // Where the view was by the last state that could be read (its spawn before that).
    engine::Vec3 knownPosition;
    RateLimiter hitsTaken; // hits on it relayed, so one car cannot be shot down in a flood
};

struct ServerRoom {
    std::string name;
    std::string lobby;
    size_t maxPlayers = 8;
    uint64_t createdOrder = 0;
    std::vector<uint32_t> players;        // in joining order
    // The same players' connections, in the same order, kept by the room host so a message
    // reaches every member without a lookup each; the directory never touches them.
    std::vector<ServerSession*> sessions;
    std::map<uint32_t, ServerView> views; // by id, which is spawn order

    bool IsFull() const { return players.size() >= maxPlayers; }
};

// The lobbies and their rooms, and which view lives where. Knows nothing of connections, so the
// matchmaking rules can be reasoned about (and tested) on their own. Rooms share nothing but
// the id counters: a room could move to another server process as it is.
class RoomDirectory {
public:
    // `instanceTag` goes into generated room names so two servers never make the same one.
    explicit RoomDirectory(std::string instanceTag);

    // The fullest room of the lobby that still has space (the oldest on a tie), so players who
    // ask for any room end up together instead of spread over half-empty ones. Null when every
    // room is full or the lobby has none.
    ServerRoom* FindRandom(const std::string& lobby);
    ServerRoom& Create(const std::string& lobby, size_t maxPlayers);
    ServerRoom* Find(const std::string& name);

    void AddPlayer(ServerRoom& room, uint32_t playerId);
    // Removes the player and every view it owns (their ids in `removedViews`, in spawn order);
    // the room goes when it is left empty.
    void RemovePlayer(ServerRoom& room, uint32_t playerId, std::vector<uint32_t>& removedViews);

    ServerView& AddView(ServerRoom& room, ServerView view);
    void RemoveView(uint32_t viewId);
    uint32_t NextViewId() { return nextViewId_++; }
    // True for any id handed out so far, live or not.
    bool WasIssued(uint32_t viewId) const { return viewId != 0 && viewId < nextViewId_; }
    struct ViewPlace {
        ServerRoom* room = nullptr;
        ServerView* view = nullptr;
    };
    ViewPlace FindView(uint32_t viewId);

    size_t RoomCount() const { return rooms_.size(); }
    const std::string& InstanceTag() const { return instanceTag_; }
    // Every room, in no particular order.
    std::vector<const ServerRoom*> Rooms() const;
    size_t RoomCount(const std::string& lobby) const;
    size_t ViewCount() const { return viewRooms_.size(); }

private:
    std::string instanceTag_;
    uint64_t nextRoom_ = 1;
    uint32_t nextViewId_ = 1;
    std::unordered_map<std::string, std::unique_ptr<ServerRoom>> rooms_;
    std::unordered_map<std::string, std::vector<ServerRoom*>> lobbies_;
    std::unordered_map<uint32_t, ServerRoom*> viewRooms_;
};

} // namespace platform::net
