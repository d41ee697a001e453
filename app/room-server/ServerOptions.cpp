#include "ServerOptions.h"

#include <arpa/inet.h>
#include <enet/enet.h>

#include <charconv>

#include "net/Protocol.h"
#include "vehicle/NetworkCarSync.h"

namespace {

bool ParseNumber(const std::string& text, long min, long max, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}

struct NumberOption {
    const char* name;
    long min, max;
    void (*apply)(platform::net::RoomServerConfig&, long);
};

const NumberOption kNumberOptions[] = {
    {"--port", 1, 65535, [](auto& c, long n) { c.port = uint16_t(n); }},
    {"--max-players-per-room", 1, long(platform::net::kMaxPlayersPerRoom),
     [](auto& c, long n) { c.maxPlayersPerRoom = size_t(n); }},
    {"--max-connections", 1, ENET_PROTOCOL_MAXIMUM_PEER_ID, [](auto& c, long n) { c.maxConnections = size_t(n); }},
    {"--max-connections-per-address", 1, ENET_PROTOCOL_MAXIMUM_PEER_ID,
     [](auto& c, long n) { c.maxConnectionsPerAddress = size_t(n); }},
};

} // namespace

std::optional<platform::net::RoomServerConfig> ParseServerOptions(const std::vector<std::string>& args,
                                                                  std::string& error, bool& helpAsked) {
    platform::net::RoomServerConfig config = platform::NetworkCarSync::RoomServerSettings();
    helpAsked = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            helpAsked = true;
            return config;
        }
        const NumberOption* number = nullptr;
        for (const NumberOption& o : kNumberOptions)
            if (arg == o.name) number = &o;
        if (arg != "--bind" && !number) {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (number) {
            long n = 0;
            if (!ParseNumber(value, number->min, number->max, n)) {
                error = arg + " must be a number from " + std::to_string(number->min) + " to " +
                        std::to_string(number->max) + ", not '" + value + "'";
                return std::nullopt;
            }
            number->apply(config, n);
            continue;
        }
        in_addr parsed{};
        if (inet_pton(AF_INET, value.c_str(), &parsed) != 1) {
            error = "--bind needs an IPv4 address, not '" + value + "'";
            return std::nullopt;
        }
        config.bindAddress = value;
    }
    return config;
}
