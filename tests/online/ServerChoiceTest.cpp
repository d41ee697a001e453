// Where online play connects: the address forms players may write, and which server wins.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "online/ServerAddress.h"
#include "online/ServerChoice.h"
#include "platform/net/RoomServer.h"

namespace {

// Each row goes through Parse once. An accepted row must come back as its host, its port and the
// very text it was read from; a refused one must leave a message that gives the reason and quotes
// what was written.
TEST(ServerAddressParse, TakesHostAndPortAndRefusesAnythingElseWithAReason) {
    struct Case {
        const char* text;
        const char* host; // null: refused
        uint16_t port;
        const char* reason = "";
    };
    // The ports sit on both sides of the limits: 1 and 65535 pass, 0 and 65536 do not.
    // 999999999999 does not fit in 32 bits, so a parser that let the number wrap could mistake it
    // for a valid port. "::1:47810" is refused for its host although its port is in range.
    const Case cases[] = {
        {"127.0.0.1:47810", "127.0.0.1", 47810},
        {"rooms.example.org:1", "rooms.example.org", 1},
        {"localhost:65535", "localhost", 65535},
        {"localhost", nullptr, 0, "needs a port"},
        {":47810", nullptr, 0, "no usable host"},
        {"my host:47810", nullptr, 0, "no usable host"},
        {"::1:47810", nullptr, 0, "no usable host"},
        {"localhost:", nullptr, 0, "from 1 to 65535"},
        {"localhost:0", nullptr, 0, "from 1 to 65535"},
        {"localhost:65536", nullptr, 0, "from 1 to 65535"},
        {"localhost:999999999999", nullptr, 0, "from 1 to 65535"},
        {"localhost:+80", nullptr, 0, "from 1 to 65535"},
        {"localhost:80x", nullptr, 0, "from 1 to 65535"},
    };
    for (const Case& c : cases) {
        ServerAddress address;
        std::string error;
        const bool ok = ServerAddress::Parse(c.text, address, error);
        // A wrong verdict ends the test here, because the branch below reads either the address or
        // the error according to ok.
        ASSERT_EQ(ok, c.host != nullptr) << c.text << ": " << error;
        if (ok) {
            EXPECT_EQ(address.host, c.host);
            EXPECT_EQ(address.port, c.port);
            EXPECT_EQ(address.ToString(), c.text);
        } else {
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
            EXPECT_NE(error.find(std::string("'") + c.text + "'"), std::string::npos) << "the value is quoted";
        }
    }
}

// choice() asks Instance() anew on each call instead of keeping a reference, which matters once a
// test makes a second world.
class ServerChoiceWorld : public ::testing::Test {
protected:
    ServerChoice& choice() { return ServerChoice::Instance(); }
    engine::World world;
};

TEST_F(ServerChoiceWorld, TheCommandLineBeatsTheStoreWhichBeatsTheServerInsideTheGame) {
    world.Prefs().SetString("serverAddress", "rooms.example.org:5000");
    choice().SetCommandLineAddress({"10.0.0.5", 6000});
    ServerAddress address;
    std::string error;
    // Taken before Choose, so that a line logged earlier, by another test for instance, cannot
    // satisfy the searches below.
    const uint64_t from = engine::Log::NextSequence();
    ASSERT_TRUE(choice().Choose(address, error));
    EXPECT_EQ(address.ToString(), "10.0.0.5:6000");
    EXPECT_TRUE(engine::Log::ContainsSince("given on the command line, 10.0.0.5:6000", from));

    // From here on Instance() must answer without the command line address set above, so the same
    // stored value now wins.
    engine::World second; // a game started without --server
    second.Prefs().SetString("serverAddress", "rooms.example.org:5000");
    ASSERT_TRUE(ServerChoice::Instance().Choose(address, error));
    EXPECT_EQ(address.ToString(), "rooms.example.org:5000");
    EXPECT_TRUE(engine::Log::ContainsSince("stored under \"serverAddress\", rooms.example.org:5000", from));
    EXPECT_EQ(ServerChoice::Instance().EmbeddedServer(), nullptr) << "nothing is started that is not used";
}

TEST_F(ServerChoiceWorld, WithNothingSetTheGameRunsItsOwnServerOnceOnTheLoopback) {
    ServerAddress first, again;
    std::string error;
    const uint64_t from = engine::Log::NextSequence();
    ASSERT_TRUE(choice().Choose(first, error)) << error;
    EXPECT_EQ(first.host, "127.0.0.1");
    ASSERT_NE(choice().EmbeddedServer(), nullptr);
    EXPECT_TRUE(choice().EmbeddedServer()->IsRunning());
    // The port is compared with the one the running server reports, so the test relies on no fixed
    // number.
    EXPECT_EQ(first.port, choice().EmbeddedServer()->Port());
    EXPECT_TRUE(engine::Log::ContainsSince("using the room server inside the game, " + first.ToString(), from));

    // The next online game of the session finds the same server.
    ASSERT_TRUE(choice().Choose(again, error));
    EXPECT_EQ(again.ToString(), first.ToString());
}

TEST_F(ServerChoiceWorld, ABadStoredAddressIsLoggedAndTheGameFallsBackToItsOwnServer) {
    world.Prefs().SetString("serverAddress", "rooms.example.org");
    ServerAddress address;
    std::string error;
    const uint64_t from = engine::Log::NextSequence();
    // The stored text has a host but no port, a form Parse refuses. Choose must still succeed, and
    // the bad value shows up in the log instead of in the result.
    ASSERT_TRUE(choice().Choose(address, error));
    EXPECT_EQ(address.host, "127.0.0.1");
    EXPECT_NE(choice().EmbeddedServer(), nullptr);
    bool errorLogged = false;
    for (const auto& line : engine::Log::LinesSince(from)) {
        // Level and quoted value have to meet in the same line; an error about something else, or
        // a mere notice naming the value, does not count.
        const bool namesTheValue = line.text.find("'rooms.example.org'") != std::string::npos;
        errorLogged |= line.level == engine::LogLevel::Error && namesTheValue;
    }
    EXPECT_TRUE(errorLogged);
}

} // namespace
