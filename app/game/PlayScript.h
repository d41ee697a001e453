#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

// A play-through script: one action or expectation per line, run against the real scenes.
// The game calls Step once before every frame; a step runs lines until one has to wait.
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
    void SetFrontEnd(FrontEnd frontEnd) { frontEnd_ = std::move(frontEnd); }

    Status Step(engine::World& world);
    // Which line failed and what was seen instead.
    const std::string& Failure() const { return failure_; }
    bool QuitRequested() const { return quit_; }

    struct Line {
        int number = 0;
        std::string text;
        std::vector<std::string> words;
        std::string rest;                 // the value part, for texts with spaces
        bool valueQuoted = false;         // the value part was written "in quotes"
        std::optional<double> within;     // seconds an expectation may take
    };

private:
    bool Execute(engine::World& world, Line& line, bool& done);
    bool Fail(const Line& line, const std::string& seen);
    bool Expect(engine::World& world, const Line& line, std::string& seen);

    std::string name_;
    std::vector<Line> lines_;
    size_t next_ = 0;
    bool waiting_ = false;
    double waitUntil_ = 0;
    uint64_t waitFrame_ = 0;
    std::map<std::string, double> heldControls_; // control -> when it lets go (unscaled seconds)
    bool quit_ = false;
    std::string failure_;
    FrontEnd frontEnd_;
};
