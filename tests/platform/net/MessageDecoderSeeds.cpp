// Writes one message of each kind a game and the room server exchange, encoded, one file each
// into the folder named on the command line: the seed corpus for MessageDecoderFuzz.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/net/MessageCodec.h"

int main(int argc, char** argv) {
    using namespace platform::net;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::vector<std::vector<uint8_t>> messages = {
        Encode(ClientMessage{HelloMsg{kProtocolVersion, 1, "Ali"}}),
        Encode(ClientMessage{SpawnMsg{1, "Golf-1", {1, 2, 3}, {}, 1, 2, {1, 2, 3}}}),
        Encode(ClientMessage{StateMsg{1, 2, {1, 2, 3, 4, 5}}}),
        Encode(ClientMessage{RpcMsg{1, RpcTarget::All, "Honk", {1, 2.0f, false, std::string("s"), RpcBytes{{1}}}}}),
        Encode(ClientMessage{InterestMsg{{1, 2}}}),
        Encode(ServerMessage{JoinedRoomMsg{"Highway", 8, {{1, "Ali"}, {2, "Veli"}}}}),
        Encode(ServerMessage{ViewSpawnedMsg{1, {1, "Ali"}, "Golf-1", {}, {}, 0, 0, {7}}}),
        Encode(ServerMessage{RpcRelayMsg{1, 2, "Honk", {3}}}),
        Encode(ServerMessage{ErrorMsg{ErrorCode::Malformed, "x"}}),
        Encode(ClientMessage{RejoinMsg{"Room-a-1", 3, 0x1122334455667788ull}}),
        Encode(ClientMessage{JoinNamedRoomMsg{"Room-a-1"}}),
        Encode(ServerMessage{RedirectMsg{"10.0.0.2", 47811, "Room-a-1"}}),
        Encode(ServerMessage{RejoinedMsg{3, "Room-a-1", 8, {{3, "Ali"}}}}),
        Encode(ServerMessage{OtherServersMsg{{{"10.0.0.3", 47812}}}}),
    };
    for (size_t i = 0; i < messages.size(); ++i) {
        std::ofstream out(std::string(argv[1]) + "/message-" + std::to_string(i), std::ios::binary);
        out.write(reinterpret_cast<const char*>(messages[i].data()), std::streamsize(messages[i].size()));
        if (!out) return 1;
    }
    return 0;
}
