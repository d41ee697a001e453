#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/game/ControlHolds.h"

namespace engine {
class World;
}

struct PlayScriptCommand;

// A play-through script: one action or expectation per line, run against the real scenes.
// The game calls Step once before every frame; a step runs lines until one has to wait.
// The lines a script may hold are the commands of PlayScriptCommands(): one table gives the
// parser each line's words, the help its text and the runner its action.
class PlayScript {
public:
    enum class Status { Running, Passed, Failed };

    // What the front-end adds when it is present; actions needing a missing one fail clearly.
    struct FrontEnd {
        std::function<bool(float x, float y, std::string& error)> tap;
        std::function<bool(const std::string& path, const std::string& text, std::string& error)> type;
        std::function<bool(const std::filesystem::path& file, std::string& error)> screenshot;
    };

    // Reads and checks the whole script; false with `error` naming the bad line.
    bool Load(const std::filesystem::path& file, std::string& error);
    bool LoadText(const std::string& text, const std::string& name, std::string& error);
    void SetFrontEnd(FrontEnd frontEnd) { state_.frontEnd = std::move(frontEnd); }

    Status Step(engine::World& world);
    // Which line failed and what was seen instead.
    const std::string& Failure() const { return failure_; }
    bool QuitRequested() const { return state_.quit; }

    // Every line a script may hold, with what it does, one a line.
    static std::string Help();

    struct Line {
        int number = 0;
        std::string text;
        std::vector<std::string> words;
        std::string rest;                 // the value part, for texts with spaces
        bool valueQuoted = false;         // the value part was written "in quotes"
        std::optional<double> within;     // seconds an expectation may take
        const PlayScriptCommand* command = nullptr;
    };

    // What the commands' actions act on, from one line to the next.
    struct State {
        bool waiting = false; // the line running has started its wait
        double waitUntil = 0;
        uint64_t waitFrame = 0;
        ControlHolds holds;
        bool quit = false;
        FrontEnd frontEnd;
    };

private:
    bool Execute(engine::World& world, Line& line, bool& done);
    bool Fail(const Line& line, const std::string& seen);

    std::string name_;
    std::vector<Line> lines_;
    size_t next_ = 0;
    State state_;
    std::string failure_;
};
