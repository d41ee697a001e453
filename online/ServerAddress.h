#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Where a room server listens, as players write it: "HOST:PORT".
struct ServerAddress {
    std::string host;
    uint16_t port = 0;

    // False with a one-line `error` for anything but a non-empty host (no spaces or colons) and a
    // port from 1 to 65535 in plain decimal.
    static bool Parse(std::string_view text, ServerAddress& out, std::string& error);
    std::string ToString() const { return host + ":" + std::to_string(port); }
};
