/*
 * Fans each message out to stderr, an optional file and a bounded history, all held in one shared
 * state behind one mutex. Each line takes the next sequence number under that lock, so the history
 * stays in ascending order. A caller can take NextSequence, do some work, then search only the
 * lines logged since.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <deque>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<Log::Line> history;
    uint64_t nextSequence = 1;
    std::ofstream file;
    bool echo = true;
};

LogState& State() {
    // Built on the first call, so logging works even from another file's static initializers.
    static LogState state;
    return state;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        // A string_view need not end in a null, so the length is passed along.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(message.size()), message.data());
    }
    if (s.file.is_open()) {
        s.file << '[' << LogLevelName(level) << "] " << message << '\n';
        // Flushing each line hands it to the system at once, so it is not lost in the stream's
        // buffer if the game crashes.
        s.file.flush();
    }
    s.history.push_back(Line{s.nextSequence++, level, std::string(message)});
    if (s.history.size() > kHistoryLimit) s.history.pop_front();
}

void Log::AttachFile(const std::filesystem::path& file) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (file.empty()) return;
    std::error_code ec;
    // An error here is not checked, because the open below fails if the folder is missing.
    std::filesystem::create_directories(file.parent_path(), ec);
    s.file.open(file, std::ios::app);
    if (!s.file.is_open() && s.echo) {
        // Printed directly, as Write would lock the mutex this function already holds.
        std::fprintf(stderr, "[warning] cannot write the log file %s\n", file.c_str());
    }
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

uint64_t Log::NextSequence() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.nextSequence;
}

bool Log::ContainsSince(std::string_view text, uint64_t fromSequence) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Walks from the newest line back and stops at the first one older than asked for.
    for (auto it = s.history.rbegin(); it != s.history.rend() && it->sequence >= fromSequence; ++it) {
        if (it->text.find(text) != std::string::npos) return true;
    }
    return false;
}

std::vector<Log::Line> Log::LinesSince(uint64_t fromSequence) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<Line> lines;
    for (const Line& line : s.history) {
        if (line.sequence >= fromSequence) lines.push_back(line);
    }
    return lines;
}

void Log::ClearHistory() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // nextSequence keeps counting, so numbers remembered before the clear still work.
    s.history.clear();
}

} // namespace engine
