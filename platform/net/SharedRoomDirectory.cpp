/*
 * Shares this server's rooms with other servers through Redis entries that expire, and reads
 * theirs back. Publish, Update and Withdraw build a list of commands and hand it to Pipeline,
 * which connects when needed, sends the batch and leaves the replies for its caller to free.
 * OpenRooms and Servers read in two steps: names through Members, then the hashes behind them
 * through Hashes, whose fields ReadCommon checks before a result is returned. published_ holds the
 * lobby and name of rooms known to be written, so that later calls can delete them. After a lost
 * connection nextAttempt_ holds back the next try.
 */
#include "platform/net/SharedRoomDirectory.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <charconv>
#include <chrono>

#include "engine/log/Log.h"
#include "platform/net/Protocol.h"
#include "platform/net/TextRules.h"

namespace platform::net {

using engine::Log;

namespace directory_keys {
// The lobby is not part of the key, so a room name stands for one hash across all lobbies;
// ReadRoom compares the stored lobby with the one asked for.
std::string Room(const std::string& room) { return "rampcity:room:" + room; }
std::string Lobby(const std::string& lobby) { return "rampcity:lobby:" + lobby; }
std::string Server(const std::string& tag) { return "rampcity:server:" + tag; }
} // namespace directory_keys

namespace {

// A lobby's open rooms are ranked by their players; a join reads the fullest few. Any room of
// another server fuller than this server's own fullest is among them, unless more than this
// many of this server's own rooms rank above it, and those would do as well.
constexpr int kFullestRead = 16;
// A list of servers is read up to this many; a directory filled by something else cannot make
// one read go on without end.
constexpr size_t kMaxListed = 2000;
// Every call waits on Redis on the server's own thread, so the waits are short, and while Redis
// is away the server tries again less and less often (from one second up to ten), each attempt
// holding the relay up at most the connect time-out.
constexpr int kConnectTimeoutMs = 200;
// Applies to a single wait on the socket, not to a whole pipeline, so a long batch may take longer
// in total.
constexpr int kCommandTimeoutMs = 500;
constexpr double kFirstRetrySeconds = 1.0;
constexpr double kLongestRetrySeconds = 10.0;

// A steady clock keeps the retry times right when the system time is changed; a reading means
// something only against other readings.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The whole text must be digits: "12a" stops before the end, "-1" and "" do not parse, and a
// number too large for 64 bits reports an error. `out` may be written even when the result is
// false ("70000" against 65535), so callers must not use it then.
bool ParseWhole(std::string_view text, uint64_t max, uint64_t& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty() && out <= max;
}

// A host as a client would be told to connect to it: a name or an address, nothing else.
bool IsHostName(std::string_view host) {
    // A colon is not accepted, so an IPv6 address is refused, as is a URL with a user name before
    // an @.
    if (host.empty() || host.size() > kMaxHostNameBytes) return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == '_';
    });
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// The first match wins, and the pointer is into `fields`, so it holds only as long as that list is
// left unchanged.
const std::string* Field(const Fields& fields, std::string_view name) {
    for (const auto& [k, v] : fields)
        if (k == name) return &v;
    return nullptr;
}

// Reads the fields every entry has (server tag, host, port, players); empty when they are
// sound, else why not.
std::string ReadCommon(const Fields& f, std::string& tag, std::string& host, uint16_t& port, size_t& players) {
    const std::string* t = Field(f, "server");
    const std::string* h = Field(f, "host");
    const std::string* p = Field(f, "port");
    const std::string* n = Field(f, "players");
    // The outputs are assigned only after the last check, so a refused entry leaves them as they
    // were.
    if (!t || !h || !p || !n) return "a field is missing";
    uint64_t portValue = 0, count = 0;
    if (t->empty() || t->size() > 32) return "bad server tag";
    if (!IsHostName(*h)) return "bad host '" + EscapeForLog(*h) + "'";
    if (!ParseWhole(*p, 65535, portValue) || portValue == 0) return "bad port '" + EscapeForLog(*p) + "'";
    if (!ParseWhole(*n, 1u << 20, count)) return "bad player count '" + EscapeForLog(*n) + "'";
    tag = *t;
    host = *h;
    port = uint16_t(portValue);
    players = size_t(count);
    return {};
}

} // namespace

bool ParseDirectoryUrl(std::string_view url, DirectorySettings& out, std::string& error) {
    constexpr std::string_view scheme = "redis://";
    if (url.substr(0, scheme.size()) != scheme) {
        error = "the directory must be given as redis://HOST:PORT, not '" + std::string(url) + "'";
        return false;
    }
    std::string_view rest = url.substr(scheme.size());
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    const size_t colon = rest.rfind(':');
    std::string_view host = colon == std::string_view::npos ? rest : rest.substr(0, colon);
    uint64_t port = 6379;
    if (colon != std::string_view::npos && !ParseWhole(rest.substr(colon + 1), 65535, port)) port = 0;
    if (!IsHostName(host) || port == 0) {
        error = "the directory must be given as redis://HOST:PORT, not '" + std::string(url) + "'";
        return false;
    }
    // Only the host and port are written, and only on success; the heartbeat and expiry in `out`
    // keep their values.
    out.host = std::string(host);
    out.port = uint16_t(port);
    return true;
}

SharedRoomDirectory::SharedRoomDirectory(DirectorySettings settings, std::string serverTag, std::string publicHost,
                                         uint16_t publicPort)
    : settings_(std::move(settings)), tag_(std::move(serverTag)), host_(std::move(publicHost)), port_(publicPort) {
    // Expiry is kept at two heartbeats or more, so that one late heartbeat does not drop live
    // entries. A heartbeat of 4000 with an expiry of 5000 raises the expiry to 8000.
    settings_.heartbeatMs = std::max<uint32_t>(settings_.heartbeatMs, 10);
    settings_.expiryMs = std::max(settings_.expiryMs, settings_.heartbeatMs * 2);
}

// Closes the connection without removing entries; unless Withdraw ran first, they stay until they
// expire.
SharedRoomDirectory::~SharedRoomDirectory() {
    if (context_) redisFree(context_);
}

bool SharedRoomDirectory::EnsureConnected() {
    if (context_) return true;
    const double now = Now();
    if (now < nextAttempt_) return false;
    // The next attempt is booked before this one is made, so a failure needs no more bookkeeping.
    // Repeated failures wait 1, 2, 4, 8 and then 10 seconds.
    nextAttempt_ = now + retrySeconds_;
    retrySeconds_ = std::min(retrySeconds_ * 2, kLongestRetrySeconds);
    // The time-out is given as seconds and microseconds, with the seconds fixed at 0, so the
    // constant must stay below 1000 ms. The same holds for the command time-out.
    redisContext* c = redisConnectWithTimeout(settings_.host.c_str(), settings_.port, {0, kConnectTimeoutMs * 1000});
    // hiredis gives null when it cannot allocate a context, and otherwise a context carrying the
    // error, which still has to be freed.
    if (!c || c->err) {
        Log::Warning("Room directory: cannot reach redis://" + settings_.host + ":" + std::to_string(settings_.port) +
                     (c ? std::string(": ") + c->errstr : std::string()) + "; rooms of this server only until it can");
        if (c) redisFree(c);
        return false;
    }
    redisSetTimeout(c, {0, kCommandTimeoutMs * 1000});
    context_ = c;
    retrySeconds_ = kFirstRetrySeconds;
    Log::Info("Room directory: connected to redis://" + settings_.host + ":" + std::to_string(settings_.port) +
              " as server " + tag_ + " (" + host_ + ":" + std::to_string(port_) + ")");
    return true;
}

void SharedRoomDirectory::Disconnect(const std::string& why) {
    if (!context_) return;
    Log::Warning("Room directory: lost redis://" + settings_.host + ":" + std::to_string(settings_.port) + ": " + why);
    // A context is not reused after an error: replies still on their way from a timed-out batch
    // would be taken as answers to the next one. `why` is a string of its own, built from errstr
    // before the context goes.
    redisFree(context_);
    context_ = nullptr;
    nextAttempt_ = Now() + retrySeconds_;
}

// The result holds either one reply for each command, in the same order, or nothing. An error
// answered by Redis counts as a reply, so callers check the types, and they own the replies. The
// batch is not a transaction: commands of other servers may run between these.
std::vector<redisReply*> SharedRoomDirectory::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    std::vector<redisReply*> replies;
    if (commands.empty() || !EnsureConnected()) return replies;
    for (const auto& command : commands) {
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        // Lengths go with the pointers, so names may hold spaces or zero bytes without being split
        // or cut. hiredis copies the arguments into its output buffer, so both arrays may end with
        // this iteration.
        for (const std::string& a : command) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        if (redisAppendCommandArgv(context_, int(argv.size()), argv.data(), lengths.data()) != REDIS_OK) {
            Disconnect(context_->errstr);
            return {};
        }
    }
    // The first redisGetReply sends what was queued above; the later ones go on reading the
    // answers.
    for (size_t i = 0; i < commands.size(); ++i) {
        void* reply = nullptr;
        if (redisGetReply(context_, &reply) != REDIS_OK || !reply) {
            // The replies already read are dropped too, as a partial list would break the match
            // between replies and commands.
            for (redisReply* r : replies) freeReplyObject(r);
            Disconnect(context_->errstr);
            return {};
        }
        replies.push_back(static_cast<redisReply*>(reply));
    }
    return replies;
}

// Queues four commands. A room with 7 of 8 players is ranked in its lobby with score 7; at 8 of 8
// it leaves the ranking, but its hash stays, so FindRoom still finds it.
void SharedRoomDirectory::AddRoom(Commands& commands, const ListedRoom& room) const {
    const std::string ttl = std::to_string(settings_.expiryMs);
    const std::string key = directory_keys::Room(room.name);
    commands.push_back({"HSET", key, "lobby", room.lobby, "server", tag_, "host", host_, "port", std::to_string(port_),
                        "players", std::to_string(room.players), "capacity", std::to_string(room.capacity)});
    // Must follow the HSET: PEXPIRE does nothing on a key that does not exist yet.
    commands.push_back({"PEXPIRE", key, ttl});
    // Only rooms with space are offered, ranked by how full they are.
    if (room.players < room.capacity)
        commands.push_back({"ZADD", directory_keys::Lobby(room.lobby), std::to_string(room.players), room.name});
    else
        commands.push_back({"ZREM", directory_keys::Lobby(room.lobby), room.name});
    // The lobby's set is shared, so a write by one server also keeps alive the names left by a
    // dead one; OpenRooms clears those out.
    commands.push_back({"PEXPIRE", directory_keys::Lobby(room.lobby), ttl});
}

void SharedRoomDirectory::AddServer(Commands& commands, size_t players) const {
    const std::string ttl = std::to_string(settings_.expiryMs);
    const std::string server = directory_keys::Server(tag_);
    commands.push_back({"HSET", server, "server", tag_, "host", host_, "port", std::to_string(port_), "players",
                        std::to_string(players)});
    commands.push_back({"PEXPIRE", server, ttl});
    // The set of tags is shared and refreshed by each server's write, so a dead server's tag can
    // outlast its hash; Servers skips such tags.
    commands.push_back({"SADD", directory_keys::kServers, tag_});
    commands.push_back({"PEXPIRE", directory_keys::kServers, ttl});
}

bool SharedRoomDirectory::Write(const Commands& commands) {
    std::vector<redisReply*> replies = Pipeline(commands);
    for (redisReply* r : replies) {
        // A command refused by Redis is logged but does not make the write fail; only an
        // unreachable Redis gives false.
        if (r->type == REDIS_REPLY_ERROR) Reject("(write)", std::string(r->str, r->len));
        freeReplyObject(r);
    }
    return !replies.empty();
}

void SharedRoomDirectory::Publish(const std::vector<ListedRoom>& rooms, size_t players) {
    Commands commands;
    // Pairs of lobby and name, since removing a room needs both: the name for its hash, the lobby
    // for the set that ranks it.
    std::set<std::pair<std::string, std::string>> now;
    for (const ListedRoom& room : rooms) {
        AddRoom(commands, room);
        now.insert({room.lobby, room.name});
    }
    for (const auto& [lobby, name] : published_) {
        if (now.count({lobby, name})) continue;
        commands.push_back({"DEL", directory_keys::Room(name)});
        commands.push_back({"ZREM", directory_keys::Lobby(lobby), name});
    }
    AddServer(commands, players);
    // Written or not: a room left out now is deleted with the next write that gets through, or
    // expires before then.
    if (Write(commands)) published_ = std::move(now);
}

void SharedRoomDirectory::Update(const std::vector<ListedRoom>& changed,
                                 const std::vector<std::pair<std::string, std::string>>& closed, size_t players) {
    Commands commands;
    for (const ListedRoom& room : changed) AddRoom(commands, room);
    for (const auto& [lobby, name] : closed) {
        commands.push_back({"DEL", directory_keys::Room(name)});
        commands.push_back({"ZREM", directory_keys::Lobby(lobby), name});
    }
    AddServer(commands, players);
    // On failure published_ stays as it was, so a closed room is still in it and the next Publish,
    // no longer given that room, deletes it. Repeating a delete that did get through does no harm.
    if (!Write(commands)) return;
    for (const ListedRoom& room : changed) published_.insert({room.lobby, room.name});
    for (const auto& closedRoom : closed) published_.erase(closedRoom);
}

void SharedRoomDirectory::Withdraw() {
    std::vector<std::vector<std::string>> commands;
    for (const auto& [lobby, name] : published_) {
        commands.push_back({"DEL", directory_keys::Room(name)});
        commands.push_back({"ZREM", directory_keys::Lobby(lobby), name});
    }
    commands.push_back({"DEL", directory_keys::Server(tag_)});
    commands.push_back({"SREM", directory_keys::kServers, tag_});
    // The outcome is not checked: what could not be deleted expires by itself, and published_ is
    // cleared either way.
    for (redisReply* r : Pipeline(commands)) freeReplyObject(r);
    published_.clear();
}

// A key that does not exist answers with an empty array, so an empty lobby gives no names and logs
// nothing. command[1] must exist, as it names the key in the log.
std::vector<std::string> SharedRoomDirectory::Members(const std::vector<std::string>& command) {
    std::vector<std::string> members;
    std::vector<redisReply*> replies = Pipeline({command});
    if (replies.empty()) return members;
    redisReply* r = replies[0];
    if (r->type == REDIS_REPLY_ARRAY) {
        for (size_t i = 0; i < r->elements && members.size() < kMaxListed; ++i)
            if (r->element[i]->type == REDIS_REPLY_STRING) members.emplace_back(r->element[i]->str, r->element[i]->len);
    } else {
        Reject(command[1], r->type == REDIS_REPLY_ERROR ? std::string(r->str, r->len) : "not a list of names");
    }
    freeReplyObject(r);
    return members;
}

std::vector<Fields> SharedRoomDirectory::Hashes(const std::vector<std::string>& keys) {
    std::vector<std::vector<std::string>> commands;
    for (const std::string& key : keys) commands.push_back({"HGETALL", key});
    std::vector<redisReply*> replies = Pipeline(commands);
    // Sized by the keys, not the replies, so that hashes[i] belongs to keys[i] even when Redis
    // could not be reached; the entries are then all empty.
    std::vector<Fields> hashes(keys.size());
    for (size_t i = 0; i < replies.size(); ++i) {
        redisReply* r = replies[i];
        const bool listed = r->type == REDIS_REPLY_ARRAY;
        if (!listed) Reject(keys[i], r->type == REDIS_REPLY_ERROR ? std::string(r->str, r->len) : "not a hash");
        // HGETALL answers with one flat array of field, value, field, value, hence the steps of
        // two.
        for (size_t j = 0; listed && j + 1 < r->elements; j += 2) {
            const redisReply* k = r->element[j];
            const redisReply* v = r->element[j + 1];
            if (k->type == REDIS_REPLY_STRING && v->type == REDIS_REPLY_STRING)
                hashes[i].emplace_back(std::string(k->str, k->len), std::string(v->str, v->len));
        }
        freeReplyObject(r);
    }
    return hashes;
}

// Take decides whether the line is written, so a directory full of bad entries does not have to
// log each of them.
void SharedRoomDirectory::Reject(const std::string& key, const std::string& why) {
    if (rejects_.Take(Now())) Log::Warning("Room directory: ignored entry '" + EscapeForLog(key) + "': " + why);
}

namespace {

// The room `name` of `lobby` from its entry's fields; empty `why` when they are sound.
ListedRoom ReadRoom(const std::string& name, const std::string& lobby, const Fields& fields, std::string& why) {
    ListedRoom room;
    room.name = name;
    room.lobby = lobby;
    // Each later check runs only while `why` is empty, so the first fault found is the one
    // reported. The room is returned in any case and must not be used unless `why` is empty.
    why = ReadCommon(fields, room.server, room.host, room.port, room.players);
    const std::string* l = Field(fields, "lobby");
    const std::string* c = Field(fields, "capacity");
    uint64_t capacity = 0;
    if (why.empty() && (!l || *l != lobby)) why = "listed in lobby '" + EscapeForLog(lobby) + "' but not of it";
    if (why.empty() && (!c || !ParseWhole(*c, kMaxPlayersPerRoom, capacity) || capacity == 0)) why = "bad capacity";
    if (why.empty() && (name.empty() || name.size() > kMaxRoomNameBytes)) why = "bad room name";
    // A room with as many players as places passes, as FindRoom may return full rooms.
    if (why.empty() && room.players > capacity) why = "more players than places";
    room.capacity = size_t(capacity);
    return room;
}

} // namespace

std::vector<ListedRoom> SharedRoomDirectory::OpenRooms(const std::string& lobby) {
    std::vector<ListedRoom> rooms;
    const std::string lobbyKey = directory_keys::Lobby(lobby);
    // ZREVRANGE includes both ends, so 0 to 15 gives 16 names, highest player count first; the
    // result keeps that order.
    const std::vector<std::string> names = Members({"ZREVRANGE", lobbyKey, "0", std::to_string(kFullestRead - 1)});
    std::vector<std::string> keys;
    for (const std::string& name : names) keys.push_back(directory_keys::Room(name));
    const std::vector<Fields> hashes = Hashes(keys);
    Commands expired;
    for (size_t i = 0; i < hashes.size(); ++i) {
        if (hashes[i].empty()) {
            // Its server stopped refreshing it; the name in the lobby goes too.
            expired.push_back({"ZREM", lobbyKey, names[i]});
            continue;
        }
        std::string why;
        // The hash is read after the ranking and may have changed since, so space is checked again
        // on its own player count. This server's own rooms are left out here.
        ListedRoom room = ReadRoom(names[i], lobby, hashes[i], why);
        if (!why.empty()) Reject(keys[i], why);
        else if (room.server != tag_ && room.players < room.capacity) rooms.push_back(std::move(room));
    }
    // If a server writes a removed room again while it has space, AddRoom puts its name back.
    for (redisReply* r : Pipeline(expired)) freeReplyObject(r);
    return rooms;
}

std::optional<ListedRoom> SharedRoomDirectory::FindRoom(const std::string& name, const std::string& lobby) {
    const std::string key = directory_keys::Room(name);
    const std::vector<Fields> hashes = Hashes({key});
    // No such room and no connection look the same to the caller. A room held by this server
    // itself is returned like the others.
    if (hashes.empty() || hashes[0].empty()) return std::nullopt;
    std::string why;
    ListedRoom room = ReadRoom(name, lobby, hashes[0], why);
    if (!why.empty()) {
        Reject(key, why);
        return std::nullopt;
    }
    return room;
}

std::vector<ListedServer> SharedRoomDirectory::Servers() {
    std::vector<ListedServer> servers;
    const std::vector<std::string> tags = Members({"SMEMBERS", directory_keys::kServers});
    std::vector<std::string> keys;
    for (const std::string& tag : tags) keys.push_back(directory_keys::Server(tag));
    const std::vector<Fields> hashes = Hashes(keys);
    for (size_t i = 0; i < hashes.size(); ++i) {
        if (hashes[i].empty()) continue;
        ListedServer server;
        std::string why = ReadCommon(hashes[i], server.tag, server.host, server.port, server.players);
        // The tag inside the hash must match the one that led to it, or one server's entry could
        // appear under another's tag.
        if (why.empty() && server.tag != tags[i]) why = "listed as server '" + EscapeForLog(tags[i]) + "'";
        if (!why.empty()) {
            Reject(keys[i], why);
            continue;
        }
        servers.push_back(std::move(server));
    }
    return servers;
}

} // namespace platform::net
