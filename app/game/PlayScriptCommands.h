#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/game/PlayScript.h"

// One line a play-through may hold, in the words README.md lists it with.
//
// `usage` is the line's shape, word by word: a word without capitals is written as it stands
// ("a|b" for either), a word with capitals is a value of the script's own (PATH, TYPE.FIELD,
// #RRGGBB[AA]), and a last TEXT, VALUE, N or [ARG] takes the rest of the line, spaces and all
// ([ARG] may be left out).
struct PlayScriptCommand {
    // What an action sees and says while its line runs.
    struct Turn {
        engine::World& world;
        PlayScript::Line& line;
        PlayScript::State& state;
        std::string seen; // what was there instead, when the line fails
        bool done = true; // false: the line runs again before the next frame
    };

    std::string usage;
    std::string help;
    // The values of a line whose words fit `usage`: empty when they are fine, else why not.
    std::function<std::string(const PlayScript::Line&)> check;
    // Does what the line says; false when it fails, with `seen` saying why. An expectation may
    // end with "within SECONDS" and is then tried again each frame until that time is up.
    std::function<bool(Turn&)> run;
    bool expectation = false;
};

// Every command, in the order README.md lists them.
const std::vector<PlayScriptCommand>& PlayScriptCommands();

// A number as scripts write it (no trailing letters, no infinities).
std::optional<double> ParseScriptNumber(const std::string& text);
