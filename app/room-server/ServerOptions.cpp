#include "ServerOptions.h"

#include <arpa/inet.h>

#include <charconv>

#include "net/Protocol.h"

namespace {

bool ParseNumber(const std::string& text, long min, long max, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}

} // namespace

std::optional<platform::net::RoomServerConfig> ParseServerOptions(const std::vector<std::string>& args,
                                                                  std::string& error, bool& helpAsked) {
    platform::net::RoomServerConfig config;
    helpAsked = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            helpAsked = true;
            return config;
        }
        if (arg != "--bind" && arg != "--port" && arg != "--max-players-per-room") {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        long n = 0;
        if (arg == "--bind") {
            in_addr parsed{};
            if (inet_pton(AF_INET, value.c_str(), &parsed) != 1) {
                error = "--bind needs an IPv4 address, not '" + value + "'";
                return std::nullopt;
            }
            config.bindAddress = value;
        } else if (arg == "--port") {
            if (!ParseNumber(value, 1, 65535, n)) {
                error = "--port must be a number from 1 to 65535, not '" + value + "'";
                return std::nullopt;
            }
            config.port = uint16_t(n);
        } else {
            if (!ParseNumber(value, 1, long(platform::net::kMaxPlayersPerRoom), n)) {
                error = "--max-players-per-room must be a number from 1 to " +
                        std::to_string(platform::net::kMaxPlayersPerRoom) + ", not '" + value + "'";
                return std::nullopt;
            }
            config.maxPlayersPerRoom = size_t(n);
        }
    }
    return config;
}
