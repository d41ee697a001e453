/*
 * Tracks rooms by name, by lobby and by the views in them. rooms_ owns each room, while lobbies_
 * and viewRooms_ hold plain pointers to it, so a room has to leave those two before it is
 * destroyed. A room starts without players and lasts until RemovePlayer finds it empty.
 */
#include "platform/net/RoomDirectory.h"

#include <algorithm>

namespace platform::net {

RoomDirectory::RoomDirectory(std::string instanceTag) : instanceTag_(std::move(instanceTag)) {}

ServerRoom* RoomDirectory::FindRandom(const std::string& lobby) {
    auto it = lobbies_.find(lobby);
    if (it == lobbies_.end()) return nullptr;
    ServerRoom* best = nullptr;
    for (ServerRoom* room : it->second) {
        if (room->IsFull()) continue;
        // The fuller room wins and a tie goes to the older one: among open rooms with 3, 5 and 5
        // players, the 5 created first.
        if (!best || room->players.size() > best->players.size() ||
            (room->players.size() == best->players.size() && room->createdOrder < best->createdOrder))
            best = room;
    }
    return best;
}

ServerRoom& RoomDirectory::Create(const std::string& lobby, size_t maxPlayers) {
    auto room = std::make_unique<ServerRoom>();
    room->createdOrder = nextRoom_++;
    room->name = "Room-" + instanceTag_ + "-" + std::to_string(room->createdOrder);
    room->lobby = lobby;
    // At least one seat, so a limit of 0 becomes 1.
    room->maxPlayers = std::max<size_t>(1, maxPlayers);
    // The heap address survives the move into rooms_, which keeps the lobby's pointer good.
    ServerRoom* raw = room.get();
    lobbies_[lobby].push_back(raw);
    rooms_.emplace(raw->name, std::move(room));
    return *raw;
}

ServerRoom* RoomDirectory::Find(const std::string& name) {
    auto it = rooms_.find(name);
    return it == rooms_.end() ? nullptr : it->second.get();
}

void RoomDirectory::AddPlayer(ServerRoom& room, uint32_t playerId) { room.players.push_back(playerId); }

void RoomDirectory::RemovePlayer(ServerRoom& room, uint32_t playerId, std::vector<uint32_t>& removedViews) {
    std::erase(room.players, playerId);
    for (auto it = room.views.begin(); it != room.views.end();) {
        if (it->second.ownerId == playerId) {
            removedViews.push_back(it->first);
            viewRooms_.erase(it->first);
            it = room.views.erase(it);
        } else {
            ++it;
        }
    }
    if (!room.players.empty()) return;
    // Views still here belong to someone other than this player; they vanish with the room and are
    // not added to removedViews.
    for (auto& [id, view] : room.views) viewRooms_.erase(id);
    auto lobby = lobbies_.find(room.lobby);
    if (lobby != lobbies_.end()) {
        std::erase(lobby->second, &room);
        // A lobby without rooms is dropped; Create makes the entry anew when it is needed.
        if (lobby->second.empty()) lobbies_.erase(lobby);
    }
    // Frees the room: the caller's reference to it is dead after this.
    rooms_.erase(room.name);
}

ServerView& RoomDirectory::AddView(ServerRoom& room, ServerView view) {
    // Read before view is moved from.
    const uint32_t id = view.id;
    viewRooms_[id] = &room;
    return room.views.insert_or_assign(id, std::move(view)).first->second;
}

void RoomDirectory::RemoveView(uint32_t viewId) {
    auto it = viewRooms_.find(viewId);
    if (it == viewRooms_.end()) return;
    it->second->views.erase(viewId);
    viewRooms_.erase(it);
}

RoomDirectory::ViewPlace RoomDirectory::FindView(uint32_t viewId) {
    auto it = viewRooms_.find(viewId);
    if (it == viewRooms_.end()) return {};
    auto view = it->second->views.find(viewId);
    if (view == it->second->views.end()) return {};
    return {it->second, &view->second};
}

std::vector<const ServerRoom*> RoomDirectory::Rooms() const {
    std::vector<const ServerRoom*> rooms;
    rooms.reserve(rooms_.size());
    for (const auto& [name, room] : rooms_) rooms.push_back(room.get());
    return rooms;
}

size_t RoomDirectory::RoomCount(const std::string& lobby) const {
    auto it = lobbies_.find(lobby);
    return it == lobbies_.end() ? 0 : it->second.size();
}

} // namespace platform::net
