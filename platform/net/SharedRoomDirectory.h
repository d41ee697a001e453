#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/LogBudget.h"

typedef struct redisContext redisContext;
typedef struct redisReply redisReply;

namespace platform::net {

// One room as the shared directory lists it, with where its players connect to.
struct ListedRoom {
    std::string name;
    std::string lobby;
    std::string server; // the tag of the server that holds it
    std::string host;
    uint16_t port = 0;
    size_t players = 0;
    size_t capacity = 0;
};

// One live room server and how many players its rooms hold.
struct ListedServer {
    std::string tag;
    std::string host;
    uint16_t port = 0;
    size_t players = 0;
};

struct DirectorySettings {
    std::string host;
    uint16_t port = 6379;
    // Every server rewrites its entries this often, and an entry not rewritten within the
    // expiry is gone: a server that dies leaves the directory by itself.
    uint32_t heartbeatMs = 1000;
    uint32_t expiryMs = 5000;
};

// "redis://HOST:PORT" (the port may be left out); false with a one-line `error` otherwise.
bool ParseDirectoryUrl(std::string_view url, DirectorySettings& out, std::string& error);

// The directory of rooms that several room servers share, kept on Redis. Each server writes
// its own entries (one hash per room and one for itself, each with an expiry, and each room
// with space in its lobby's sorted set, ranked by its players); any server reads every server's. What is read is outside input:
// an entry that does not make sense is skipped with a logged reason.
//
// Every call talks to Redis at once, on the caller's thread, with a short time-out; while
// Redis cannot be reached the calls do nothing (reads find nothing), a line is logged, and the
// connection is tried again later, less often the longer it stays away.
class SharedRoomDirectory {
public:
    SharedRoomDirectory(DirectorySettings settings, std::string serverTag, std::string publicHost, uint16_t publicPort);
    ~SharedRoomDirectory();
    SharedRoomDirectory(const SharedRoomDirectory&) = delete;
    SharedRoomDirectory& operator=(const SharedRoomDirectory&) = delete;

    const DirectorySettings& Settings() const { return settings_; }
    const std::string& ServerTag() const { return tag_; }
    bool Connected() const { return context_ != nullptr; }

    // Writes this server's entry and every room it holds now, and removes the rooms it
    // published before that are gone: the heartbeat.
    void Publish(const std::vector<ListedRoom>& rooms, size_t players);
    // Between heartbeats: writes the rooms that changed and removes those that closed
    // (lobby, name), with this server's entry.
    void Update(const std::vector<ListedRoom>& changed, const std::vector<std::pair<std::string, std::string>>& closed,
                size_t players);
    // Removes everything this server published (when it closes).
    void Withdraw();

    // The fullest rooms of `lobby` on other servers that still have space, fullest first.
    std::vector<ListedRoom> OpenRooms(const std::string& lobby);
    // The room of that name in `lobby`, on whichever server, full or not.
    std::optional<ListedRoom> FindRoom(const std::string& name, const std::string& lobby);
    // Every live server, this one included.
    std::vector<ListedServer> Servers();

private:
    bool EnsureConnected();
    void Disconnect(const std::string& why);
    // Sends every command of `commands` at once, then reads the replies in order; empty
    // (with the connection closed) when Redis cannot be reached.
    std::vector<redisReply*> Pipeline(const std::vector<std::vector<std::string>>& commands);
    // The names a listing command (its key second) answers with.
    std::vector<std::string> Members(const std::vector<std::string>& command);
    // The hashes under `keys`, as field-value lists; an entry is empty when the key is gone.
    std::vector<std::vector<std::pair<std::string, std::string>>> Hashes(const std::vector<std::string>& keys);
    void Reject(const std::string& key, const std::string& why);
    using Commands = std::vector<std::vector<std::string>>;
    void AddRoom(Commands& commands, const ListedRoom& room) const;
    void AddServer(Commands& commands, size_t players) const;
    // Runs them; false when Redis could not be reached.
    bool Write(const Commands& commands);

    DirectorySettings settings_;
    std::string tag_;
    std::string host_;
    uint16_t port_;
    redisContext* context_ = nullptr;
    double nextAttempt_ = 0;
    double retrySeconds_ = 1.0;
    std::set<std::pair<std::string, std::string>> published_; // lobby, room
    LogBudget rejects_{2, 20};
};

// Keys, all under one prefix so the directory can share a Redis with other things.
namespace directory_keys {
std::string Room(const std::string& room);
std::string Lobby(const std::string& lobby);
std::string Server(const std::string& tag);
inline constexpr const char* kServers = "rampcity:servers";
} // namespace directory_keys

} // namespace platform::net
