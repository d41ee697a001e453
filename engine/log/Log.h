#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The game's debug log: every line goes to stderr, to a file in the data folder once one is
// attached, and into an in-memory history that tests and play-through scripts search.
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Appends to this file from now on (creating its folder); an empty path detaches.
    static void AttachFile(const std::filesystem::path& file);
    static void SetEchoToStderr(bool echo);

    struct Line {
        uint64_t sequence;
        LogLevel level;
        std::string text;
    };
    // Sequence number the next line will get: remember it, then search lines from it.
    static uint64_t NextSequence();
    static bool ContainsSince(std::string_view text, uint64_t fromSequence = 0);
    static std::vector<Line> LinesSince(uint64_t fromSequence);
    static void ClearHistory();

private:
    static constexpr size_t kHistoryLimit = 20000;
};

const char* LogLevelName(LogLevel level);

} // namespace engine
