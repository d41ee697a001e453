/*
 * Splits the text at its last colon and checks each half, writing to the result only once both
 * have passed, so a failed parse leaves the caller's address as it was.
 */
#include "online/ServerAddress.h"

#include <algorithm>
#include <cctype>

namespace {
bool UnfitForHost(char c) {
    // The cctype functions are undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    const auto u = static_cast<unsigned char>(c);
    return c == ':' || std::isspace(u) || std::iscntrl(u);
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

bool ServerAddress::Parse(std::string_view text, ServerAddress& out, std::string& error) {
    const std::string quoted = "'" + std::string(text) + "'";
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        error = "server address " + quoted + " needs a port: HOST:PORT";
        return false;
    }
    const std::string_view host = text.substr(0, colon);
    const std::string_view port = text.substr(colon + 1);
    // "a:b:80" splits into "a:b" and "80" and fails here, because the host still holds a colon.
    if (host.empty() || std::any_of(host.begin(), host.end(), UnfitForHost)) {
        error = "server address " + quoted + " has no usable host name before the port";
        return false;
    }
    // At most five digits, so the value cannot overflow before the range check.
    const bool digits = !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), IsDigit);
    // The digit check also keeps std::stol from throwing. "99999" converts and then fails the
    // range check, while "0080" passes as 80.
    const long value = digits ? std::stol(std::string(port)) : 0;
    if (!digits || value < 1 || value > 65535) {
        error = "server address " + quoted + " needs a port from 1 to 65535";
        return false;
    }
    out.host = std::string(host);
    out.port = uint16_t(value);
    return true;
}
