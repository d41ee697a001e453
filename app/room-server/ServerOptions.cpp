/*
 * Turns a command line, and the config files it names, into the settings a room server runs with.
 * Two tables, one for numbers and one for text, describe the options: each row knows how to store
 * its value and how to read it back. Parsing starts from the car sync's own settings, gathers the
 * words of the config files ahead of those from the command line, then looks up each name in the
 * tables and applies its value. The help text is built from the same rows and the same starting
 * settings, so the defaults it prints are the ones parsing begins with.
 */
#include "app/room-server/ServerOptions.h"

#include <arpa/inet.h>
#include <enet/enet.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/net/Protocol.h"
#include "platform/net/SharedRoomDirectory.h"
#include "platform/vehicle/NetworkCarSync.h"

namespace {

using platform::net::RoomServerConfig;

// Every limit the server applies, so whoever hosts it can fit it to their machine and players.
struct NumberOption {
    const char* name;
    // Both ends are allowed. The range is checked before apply runs, so it must fit the type apply
    // casts to: 65535 is the most a uint16_t port can hold.
    double min, max;
    bool whole; // a count or milliseconds, not a rate
    // Plain function pointers, so the lambdas in the table may capture nothing; everything they
    // touch comes in through the config.
    void (*apply)(RoomServerConfig&, double);
    double (*read)(const RoomServerConfig&);
    const char* meaning;
};

constexpr double kMaxPeers = ENET_PROTOCOL_MAXIMUM_PEER_ID;
// 86,400,000 ms, which fits the uint32_t fields that the millisecond options are stored in.
constexpr double kOneDayMs = 24 * 3600 * 1000.0;

// A new limit needs only a row here, since parsing, the range error and the help all walk this
// table. Names must not repeat here or in the text table: a later row with the same name would
// hide the earlier one, and a number row wins over a text row.
const NumberOption kNumberOptions[] = {
    {"--port", 1, 65535, true, [](auto& c, double n) { c.port = uint16_t(n); },
     [](const auto& c) { return double(c.port); }, "UDP port to listen on"},
    {"--max-players-per-room", 1, double(platform::net::kMaxPlayersPerRoom), true,
     [](auto& c, double n) { c.maxPlayersPerRoom = size_t(n); },
     [](const auto& c) { return double(c.maxPlayersPerRoom); }, "players in one room"},
    {"--max-connections", 1, kMaxPeers, true, [](auto& c, double n) { c.maxConnections = size_t(n); },
     [](const auto& c) { return double(c.maxConnections); }, "clients connected at once"},
    {"--max-connections-per-address", 1, kMaxPeers, true,
     [](auto& c, double n) { c.maxConnectionsPerAddress = size_t(n); },
     [](const auto& c) { return double(c.maxConnectionsPerAddress); }, "clients from one IP address"},
    {"--reserved-connections", 0, kMaxPeers - 1, true, [](auto& c, double n) { c.reservedConnections = size_t(n); },
     [](const auto& c) { return double(c.reservedConnections); },
     "free slots below which a new client closes the longest idle one"},
    {"--max-views-per-player", 1, 65535, true, [](auto& c, double n) { c.maxViewsPerPlayer = size_t(n); },
     [](const auto& c) { return double(c.maxViewsPerPlayer); }, "objects one player may spawn"},
    {"--messages-per-second", 1, 1e6, false, [](auto& c, double n) { c.messagesPerSecond = n; },
     [](const auto& c) { return c.messagesPerSecond; }, "messages one client may send, sustained"},
    {"--message-burst", 1, 1e6, false, [](auto& c, double n) { c.messageBurst = n; },
     [](const auto& c) { return c.messageBurst; }, "messages one client may send at once"},
    {"--bytes-per-second", 64, 1e9, false, [](auto& c, double n) { c.bytesPerSecond = n; },
     [](const auto& c) { return c.bytesPerSecond; }, "bytes one client may send, sustained"},
    {"--byte-burst", 64, 1e9, false, [](auto& c, double n) { c.byteBurst = n; },
     [](const auto& c) { return c.byteBurst; }, "bytes one client may send at once"},
    {"--peer-timeout-ms", 100, kOneDayMs, true, [](auto& c, double n) { c.peerTimeoutMs = uint32_t(n); },
     [](const auto& c) { return double(c.peerTimeoutMs); }, "silence after which a client is gone"},
    {"--hello-timeout-ms", 100, kOneDayMs, true, [](auto& c, double n) { c.helloTimeoutMs = uint32_t(n); },
     [](const auto& c) { return double(c.helloTimeoutMs); }, "time a new connection has to say hello"},
    {"--room-timeout-ms", 100, kOneDayMs, true, [](auto& c, double n) { c.roomTimeoutMs = uint32_t(n); },
     [](const auto& c) { return double(c.roomTimeoutMs); }, "time a player may stay in no room"},
    {"--max-packet-bytes", 64, double(ENET_HOST_DEFAULT_MAXIMUM_PACKET_SIZE), true,
     [](auto& c, double n) { c.maxPacketBytes = size_t(n); }, [](const auto& c) { return double(c.maxPacketBytes); },
     "largest packet taken from a client"},
    {"--max-waiting-bytes-per-client", 64, 1e9, true,
     [](auto& c, double n) { c.maxWaitingBytesPerClient = size_t(n); },
     [](const auto& c) { return double(c.maxWaitingBytesPerClient); }, "bytes held for a client's unfinished packets"},
    {"--max-waiting-messages-per-client", 1, 1e6, true,
     [](auto& c, double n) { c.maxWaitingMessagesPerClient = size_t(n); },
     [](const auto& c) { return double(c.maxWaitingMessagesPerClient); },
     "messages held behind a missing one before the client is cut off"},
    {"--damage-reach-metres", 0, 1e6, false, [](auto& c, double n) { c.damageReachMetres = float(n); },
     [](const auto& c) { return double(c.damageReachMetres); }, "how near a car must be to hit another"},
    {"--damage-hits-per-second", 0.01, 1e6, false, [](auto& c, double n) { c.damageHitsPerSecond = n; },
     [](const auto& c) { return c.damageHitsPerSecond; }, "hits relayed on one car, sustained"},
    {"--damage-hit-burst", 1, 1e6, false, [](auto& c, double n) { c.damageHitBurst = n; },
     [](const auto& c) { return c.damageHitBurst; }, "hits relayed on one car at once"},
    {"--rejoin-grace-ms", 0, kOneDayMs, true, [](auto& c, double n) { c.rejoinGraceMs = uint32_t(n); },
     [](const auto& c) { return double(c.rejoinGraceMs); }, "time a dropped player's place is kept"},
    {"--public-port", 0, 65535, true, [](auto& c, double n) { c.publicPort = uint16_t(n); },
     [](const auto& c) { return double(c.publicPort); }, "port players reach this server on (0: --port)"},
    {"--directory-heartbeat-ms", 10, kOneDayMs, true, [](auto& c, double n) { c.directoryHeartbeatMs = uint32_t(n); },
     [](const auto& c) { return double(c.directoryHeartbeatMs); }, "how often the directory entries are renewed"},
    {"--directory-expiry-ms", 20, kOneDayMs, true, [](auto& c, double n) { c.directoryExpiryMs = uint32_t(n); },
     [](const auto& c) { return double(c.directoryExpiryMs); }, "how long an entry lasts unrenewed"},
};

// Options that take text; each checks its value and stores it.
struct TextOption {
    const char* name;
    // The placeholder the help prints after the name, not a default.
    const char* value;
    // Returns false with `error` set when the value is refused, and then leaves the config as it
    // was.
    bool (*apply)(RoomServerConfig&, const std::string&, std::string& error);
    std::string (*read)(const RoomServerConfig&);
    const char* meaning;
};

const TextOption kTextOptions[] = {
    {"--bind", "ADDR",
     [](auto& c, const std::string& v, std::string& error) {
         in_addr parsed{};
         // inet_pton takes only a dotted address and gives 1 only when it could read one, so a
         // host name is refused here rather than looked up. The parsed form is dropped; the config
         // keeps the text.
         if (inet_pton(AF_INET, v.c_str(), &parsed) != 1) {
             error = "--bind needs an IPv4 address, not '" + v + "'";
             return false;
         }
         c.bindAddress = v;
         return true;
     },
     [](const auto& c) { return c.bindAddress; }, "IPv4 address to listen on"},
    {"--directory", "redis://HOST:PORT",
     [](auto& c, const std::string& v, std::string& error) {
         // Parsed only to find mistakes at start-up. The URL itself is what the config stores, and
         // the message for a bad one comes from the parser.
         platform::net::DirectorySettings settings;
         if (!platform::net::ParseDirectoryUrl(v, settings, error)) return false;
         c.directory = v;
         return true;
     },
     [](const auto& c) { return c.directory.empty() ? std::string("none") : c.directory; },
     "room directory shared with other servers"},
    {"--public-host", "HOST",
     [](auto& c, const std::string& v, std::string& error) {
         // The colon and slash keep out a URL or a host with its port: "host:7000" is refused, as
         // the port has an option of its own, --public-port.
         const bool ok = !v.empty() && v.size() <= platform::net::kMaxHostNameBytes &&
                         v.find_first_of(" \t:/") == std::string::npos;
         if (!ok) error = "--public-host needs a host name or address, not '" + v + "'";
         else c.publicHost = v;
         return ok;
     },
     [](const auto& c) { return c.publicHost.empty() ? std::string("the --bind address") : c.publicHost; },
     "host other servers send players to for this one"},
};

// A config file holds one option a line, as on the command line without the dashes
// ("directory redis://10.0.0.5:6379"); blank lines and lines starting with '#' are skipped.
bool ReadConfigFile(const std::string& path, std::vector<std::string>& args, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the config file '" + path + "'";
        return false;
    }
    std::string line;
    // Skipped lines are counted too, so the number in an error matches the line an editor shows.
    for (int number = 1; std::getline(file, line); ++number) {
        std::istringstream words(line);
        std::string key, value, extra;
        // The order matters: key[0] is looked at only once a word was read, so a blank line never
        // gets that far.
        if (!(words >> key) || key[0] == '#') continue;
        // Exactly two words are taken. A value can't hold spaces, and a remark after it, as in
        // "port 7000 # main", is an error because '#' counts only at the start of a line.
        if (!(words >> value) || (words >> extra)) {
            error = path + ":" + std::to_string(number) + ": expected 'option value', not '" + line + "'";
            return false;
        }
        // The words go on in the form the command line uses, so one loop checks both. A "config"
        // line becomes --config, which that loop doesn't know, so config files can't name further
        // ones.
        args.push_back("--" + key);
        args.push_back(value);
    }
    return true;
}

// Accepts the text only if all of it is a number within the option's range; from_chars allows no
// leading space or plus sign.
bool ParseNumber(const std::string& text, const NumberOption& option, double& out) {
    const char* end = text.data() + text.size();
    std::from_chars_result parsed{};
    if (option.whole) {
        // Read as an integer, so "1.5" stops at the point and is refused instead of being cut down
        // to 1.
        long n = 0;
        parsed = std::from_chars(text.data(), end, n);
        out = double(n);
    } else {
        // The fixed format knows no exponent: "1e3" stops at the 'e' and is refused.
        parsed = std::from_chars(text.data(), end, out, std::chars_format::fixed);
    }
    // The end check catches trailing letters, as in "100ms". Text such as "nan" or "inf" can parse
    // as a number but fails the range, since NaN compares false with everything.
    return parsed.ec == std::errc() && parsed.ptr == end && out >= option.min && out <= option.max;
}

std::string NumberText(double n) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", n);
    return text;
}

} // namespace

// Returns nothing and sets `error` at the first bad option. A caller must look at `helpAsked`
// before using a returned config, because asking for help also returns one.
std::optional<RoomServerConfig> ParseServerOptions(const std::vector<std::string>& given, std::string& error,
                                                   bool& helpAsked) {
    RoomServerConfig config = platform::NetworkCarSync::RoomServerSettings();
    helpAsked = false;
    // The config file's options first, so the command line overrides them.
    std::vector<std::string> args, rest;
    // Pulls out each --config with its file name and leaves the other words in order. Several
    // files are read in the order given, so a later one overrides an earlier one.
    for (size_t i = 0; i < given.size(); ++i) {
        if (given[i] != "--config") {
            rest.push_back(given[i]);
        } else if (i + 1 >= given.size()) {
            error = "--config needs a value";
            return std::nullopt;
        } else if (!ReadConfigFile(given[++i], args, error)) {
            return std::nullopt;
        }
    }
    // Later values replace earlier ones as the loop goes. With "port 7000" in the file and --port
    // 8000 given, args holds 7000 and then 8000, and the server gets 8000.
    args.insert(args.end(), rest.begin(), rest.end());
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Stops at once: options before this are already applied, and those after it are not
            // even checked.
            helpAsked = true;
            return config;
        }
        const NumberOption* number = nullptr;
        for (const NumberOption& o : kNumberOptions)
            if (arg == o.name) number = &o;
        const TextOption* text = nullptr;
        for (const TextOption& o : kTextOptions)
            if (arg == o.name) text = &o;
        if (!text && !number) {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // The next word is the value whatever it looks like: in "--port --bind", the port is given
        // "--bind" and refused as no number.
        const std::string& value = args[++i];
        if (number) {
            double n = 0;
            if (!ParseNumber(value, *number, n)) {
                error = arg + " must be " + (number->whole ? "a whole number" : "a number") + " from " +
                        NumberText(number->min) + " to " + NumberText(number->max) + ", not '" + value + "'";
                return std::nullopt;
            }
            number->apply(config, n);
            // `text` is null for a number option, so the loop must not go on to the call below.
            continue;
        }
        if (!text->apply(config, value, error)) return std::nullopt;
    }
    return config;
}

std::string ServerOptionsHelp() {
    const RoomServerConfig defaults = platform::NetworkCarSync::RoomServerSettings();
    const auto line = [](std::string option, const std::string& meaning) {
        // Pads the option to 38 columns so the meanings line up, or adds a single space when it is
        // longer. "--bind ADDR" has 11 characters and gets 27 spaces.
        option.resize(std::max<size_t>(option.size() + 1, 38), ' ');
        return "  " + option + meaning + "\n";
    };
    std::string help = "usage: room-server [--config FILE] [OPTION VALUE]...\n" +
                       line("--config FILE", "options one a line, without the dashes (the command line wins)");
    // The brackets show the value from the untouched settings, with words such as "none" where the
    // stored text is empty.
    for (const TextOption& o : kTextOptions)
        help += line(std::string(o.name) + " " + o.value, std::string(o.meaning) + " (" + o.read(defaults) + ")");
    for (const NumberOption& o : kNumberOptions)
        help += line(std::string(o.name) + " N", std::string(o.meaning) + " (" + NumberText(o.read(defaults)) + ")");
    return help;
}
