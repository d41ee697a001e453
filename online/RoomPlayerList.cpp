/*
 * Rebuilds the list from the room's players every frame but writes to the label only when the text
 * differs; outside a room the list is empty, which clears the label.
 */
#include "online/RoomPlayerList.h"

#include "engine/reflect/TypeRegistry.h"
#include "platform/net/NetworkRoom.h"

void RoomPlayerList::OnFrame() {
    engine::Text* text = label.Get();
    if (!text) return;
    platform::net::NetworkRoom& room = platform::net::NetworkRoom::Instance();
    std::string names;
    if (room.InRoom()) {
        for (const platform::net::PlayerInfo& player : room.Players()) {
            if (!names.empty()) names += '\n';
            names += player.name;
        }
    }
    if (text->text != names) text->text = names;
}

REFLECT_TYPE(RoomPlayerList) { FIELD(label); }
