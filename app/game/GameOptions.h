#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "online/ServerAddress.h"
#include "platform/adsdk/AdNetworkSettings.h"

// game [--headless] [--data-dir DIR] [--scene NAME] [--script FILE] [--frames N] [--screenshot FILE]
//      [--server HOST:PORT] [--window WIDTHxHEIGHT] [--ads SETTINGS]
struct GameOptions {
    bool headless = false;
    std::filesystem::path dataDir;     // empty: the per-user data folder
    std::string scene;                 // empty: the first scene of the build list
    std::filesystem::path script;
    std::optional<long long> frames;
    std::filesystem::path screenshot; // written from the last frame drawn, at exit
    std::optional<ServerAddress> server; // the room server for online play
    // The window's size; headless, the size of the screen the UI is laid out on. 0: 1280x720.
    int windowWidth = 0, windowHeight = 0;
    // How the game's ad network behaves: "off", or latency, no-fill and failures to try.
    platform::ads::AdNetworkSettings ads;
    bool help = false;

    // False with a one-line `error` for unknown options or missing values.
    static bool Parse(int argc, char** argv, GameOptions& out, std::string& error);
    static const char* Usage();
};

// Where a fresh installation keeps its store and log when no folder is given.
std::filesystem::path DefaultDataDirectory();
// Where the game's scenes and prefabs are.
std::filesystem::path FindContentDirectory(const char* argv0);
