#pragma once
// A redis-server of the test's own on a free loopback port, with no persistence and a
// scratch folder, stopped when it goes. Tests that need one skip when redis-server is not
// installed at all.
#include <hiredis/hiredis.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/ChildProcess.h"

namespace nettest {

inline std::filesystem::path RedisServerProgram() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/usr/sbin"}) {
        const std::filesystem::path p = std::filesystem::path(dir) / "redis-server";
        if (std::filesystem::exists(p)) return p;
    }
    return {};
}

class RedisProcess {
public:
    // Empty `Error()` once it answers; otherwise why it did not start.
    RedisProcess() {
        const std::filesystem::path program = RedisServerProgram();
        if (program.empty()) {
            error_ = "redis-server is not installed";
            return;
        }
        char pattern[] = "/tmp/rampcity-redis-XXXXXX";
        if (!mkdtemp(pattern)) {
            error_ = "no scratch folder";
            return;
        }
        dir_ = pattern;
        // A port taken by someone else between the pick and the bind: try another.
        for (int attempt = 0; attempt < 5 && !ready_; ++attempt) {
            port_ = FreeTcpPort();
            process_ = std::make_unique<ChildProcess>(
                program, std::vector<std::string>{"--port", std::to_string(port_), "--bind", "127.0.0.1", "--save",
                                                  "", "--appendonly", "no", "--dir", dir_.string(), "--logfile",
                                                  (dir_ / "redis.log").string()});
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!ready_ && process_->Status() < 0 && std::chrono::steady_clock::now() < deadline) {
                process_->Drain();
                ready_ = Ping();
                if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        if (!ready_) error_ = "redis-server did not answer: " + (process_ ? process_->Log() : std::string());
    }
    ~RedisProcess() {
        process_.reset(); // killed
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    const std::string& Error() const { return error_; }
    uint16_t Port() const { return port_; }
    std::string Url() const { return "redis://127.0.0.1:" + std::to_string(port_); }

    // Runs one command given as its words; the reply's text (or "(error) ..."), for tests that
    // write the directory by hand.
    std::string Command(const std::vector<std::string>& words) const {
        redisContext* c = redisConnect("127.0.0.1", port_);
        if (!c || c->err) {
            if (c) redisFree(c);
            return "(no connection)";
        }
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (const auto& w : words) {
            argv.push_back(w.data());
            lengths.push_back(w.size());
        }
        auto* reply = static_cast<redisReply*>(redisCommandArgv(c, int(argv.size()), argv.data(), lengths.data()));
        std::string text = !reply                              ? "(no reply)"
                           : reply->type == REDIS_REPLY_ERROR  ? "(error) " + std::string(reply->str, reply->len)
                           : reply->type == REDIS_REPLY_STRING ? std::string(reply->str, reply->len)
                           : reply->type == REDIS_REPLY_STATUS ? std::string(reply->str, reply->len)
                           : reply->type == REDIS_REPLY_INTEGER ? std::to_string(reply->integer)
                                                               : "";
        if (reply) freeReplyObject(reply);
        redisFree(c);
        return text;
    }

private:
    bool Ping() const { return Command({"PING"}) == "PONG"; }

    std::unique_ptr<ChildProcess> process_;
    std::filesystem::path dir_;
    uint16_t port_ = 0;
    bool ready_ = false;
    std::string error_;
};

} // namespace nettest
