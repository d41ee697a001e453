#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "career/ServerAddress.h"

// game [--headless] [--data-dir DIR] [--scene NAME] [--script FILE] [--frames N] [--screenshot FILE]
//      [--server HOST:PORT]
struct GameOptions {
    bool headless = false;
    std::filesystem::path dataDir;     // empty: the per-user data folder
    std::string scene;                 // empty: the first scene of the build list
    std::filesystem::path script;
    std::optional<long long> frames;
    std::filesystem::path screenshot; // written from the last frame drawn, at exit
    std::optional<ServerAddress> server; // the room server for online play
    bool help = false;

    // False with a one-line `error` for unknown options or missing values.
    static bool Parse(int argc, char** argv, GameOptions& out, std::string& error);
    static const char* Usage();
};

// Where a fresh installation keeps its store and log when no folder is given.
std::filesystem::path DefaultDataDirectory();
// Where the game's scenes and prefabs are.
std::filesystem::path FindContentDirectory(const char* argv0);
