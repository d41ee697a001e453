/*
 * Turns the command line into a GameOptions and finds the folders the game reads from and writes
 * to. Parse walks the arguments once, handing window sizes, server addresses and ad settings to
 * parsers of their own and putting the option's name before their complaint. The two folder
 * functions don't look at the parsed options; they go through environment variables first and then
 * fall back step by step.
 */
#include "app/game/GameOptions.h"

#include <cstdlib>
#include <unistd.h>

namespace {
constexpr int kMinWindowSide = 64, kMaxWindowSide = 16384;

// One side of "1280x720": digits only, within the limits.
bool ParseSide(const std::string& text, int& out) {
    // Five digits are enough for the upper limit and keep std::stoi from overflowing: "99999"
    // converts and is then refused by the range. Signs, spaces and an empty side fail here.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const int n = std::stoi(text);
    if (n < kMinWindowSide || n > kMaxWindowSide) return false;
    out = n;
    return true;
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // Splitting at the first x is enough: "1280x720x2" leaves "720x2" as the height, which
    // ParseSide refuses. The outputs are written only once both sides are good.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseSide(text.substr(0, x), w) || !ParseSide(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}
} // namespace

const char* GameOptions::Usage() {
    return "usage: game [--headless] [--data-dir DIR] [--scene NAME] [--script FILE] [--frames N] [--screenshot FILE] "
           "[--server HOST:PORT] [--window WIDTHxHEIGHT] [--ads SETTINGS]\n"
           "  --ads: off, on, or a comma list of latency=SECONDS, nofill, fail-load, fail-show, countdown=SECONDS,\n"
           "         video=SECONDS, consent=required|not-required";
}

// Options take effect from left to right, so a repeated --scene keeps the last one. After a
// failure `out` still holds what the earlier options set. --help only sets its flag, and a bad
// option after it still fails.
bool GameOptions::Parse(int argc, char** argv, GameOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves `i` onto the value, so the loop doesn't read it as an option; on null `error` is
        // already filled in.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            // An empty value is a mistake (an unset shell variable, most often): taking it as
            // "not given" would quietly play on the home folder's store or skip the script.
            if (*argv[i + 1] == '\0') {
                error = std::string(name) + " needs a value, not an empty one";
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            out.dataDir = v;
        } else if (arg == "--scene") {
            const char* v = value("--scene");
            if (!v) return false;
            out.scene = v;
        } else if (arg == "--script") {
            const char* v = value("--script");
            if (!v) return false;
            out.script = v;
        } else if (arg == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            out.screenshot = v;
        } else if (arg == "--server") {
            const char* v = value("--server");
            if (!v) return false;
            ServerAddress address;
            std::string why;
            if (!ServerAddress::Parse(v, address, why)) {
                error = "--server: " + why;
                return false;
            }
            out.server = address;
        } else if (arg == "--window") {
            const char* v = value("--window");
            if (!v) return false;
            if (!ParseWindowSize(v, out.windowWidth, out.windowHeight)) {
                error = "--window needs WIDTHxHEIGHT from " + std::to_string(kMinWindowSide) + " to " +
                        std::to_string(kMaxWindowSide) + ", not '" + std::string(v) + "'";
                return false;
            }
        } else if (arg == "--ads") {
            const char* v = value("--ads");
            if (!v) return false;
            std::string why;
            if (!platform::ads::AdNetworkSettings::Parse(v, out.ads, why)) {
                error = "--ads: " + why;
                return false;
            }
        } else if (arg == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            char* end = nullptr;
            long long n = std::strtoll(v, &end, 10);
            // "12x" stops at the x and "-5" is below zero, so both are refused; 0 is accepted.
            if (*v == '\0' || *end != '\0' || n < 0) {
                error = "--frames needs a whole number, not '" + std::string(v) + "'";
                return false;
            }
            out.frames = n;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

std::filesystem::path DefaultDataDirectory() {
    // A variable set to nothing counts as unset and the next choice is tried. The working
    // directory is the last resort, when even HOME is missing.
    if (const char* dir = std::getenv("RAMPCITY_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "rampcity";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "rampcity";
    return std::filesystem::current_path() / "rampcity-data";
}

std::filesystem::path FindContentDirectory(const char* argv0) {
    namespace fs = std::filesystem;
    if (const char* dir = std::getenv("RAMPCITY_CONTENT_DIR"); dir && *dir) return dir;
    std::error_code ec;
    // The link leads to the running binary even when argv[0] is a bare name found through PATH;
    // argv[0] is used only when the link can't be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    // An installed game carries its content beside the executable.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        // From /opt/game/bin/game this tries /opt/game/bin, /opt/game and /opt, but not the root
        // itself.
        if (fs::is_regular_file(dir / "content" / "scenes" / "build.json", ec)) return dir / "content";
    }
    return RAMPCITY_CONTENT_DIR;
}
