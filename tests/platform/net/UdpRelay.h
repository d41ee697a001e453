#pragma once
// A UDP relay on the loopback between clients and a server, which a test can cut and restore:
// what a tunnel, or a phone moving from Wi-Fi to mobile data, does to a game's connection.
// Each client address gets a socket of its own towards the server, so a client that
// reconnects from a new port looks to the server like a new connection, as it would.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <thread>
#include <utility>
#include <vector>

namespace nettest {

class UdpRelay {
public:
    explicit UdpRelay(uint16_t serverPort) : server_(Loopback(serverPort)) {
        listen_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a = Loopback(0);
        socklen_t len = sizeof a;
        if (bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~UdpRelay() {
        stop_ = true;
        thread_.join();
        for (auto& [client, s] : upstream_) close(s);
        close(listen_);
    }
    uint16_t Port() const { return port_; }
    // While cut, every packet either way is lost.
    void Cut() { cut_ = true; }
    void Restore() { cut_ = false; }

private:
    static sockaddr_in Loopback(uint16_t port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        return a;
    }
    void Run() {
        char buffer[65536];
        while (!stop_) {
            std::vector<pollfd> fds{{listen_, POLLIN, 0}};
            std::vector<std::pair<uint64_t, int>> order;
            for (auto& [client, s] : upstream_) {
                fds.push_back({s, POLLIN, 0});
                order.emplace_back(client, s);
            }
            if (poll(fds.data(), fds.size(), 20) <= 0) continue;
            if (fds[0].revents & POLLIN) {
                sockaddr_in from{};
                socklen_t len = sizeof from;
                const ssize_t n = recvfrom(listen_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &len);
                const uint64_t key = (uint64_t(from.sin_addr.s_addr) << 16) | from.sin_port;
                if (n > 0 && !cut_) {
                    auto it = upstream_.find(key);
                    if (it == upstream_.end()) {
                        const int s = socket(AF_INET, SOCK_DGRAM, 0);
                        connect(s, reinterpret_cast<const sockaddr*>(&server_), sizeof server_);
                        it = upstream_.emplace(key, s).first;
                        clients_[s] = from;
                    }
                    send(it->second, buffer, size_t(n), 0);
                }
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & POLLIN)) continue;
                const ssize_t n = recv(fds[i].fd, buffer, sizeof buffer, 0);
                if (n > 0 && !cut_) {
                    const sockaddr_in& to = clients_[fds[i].fd];
                    sendto(listen_, buffer, size_t(n), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
                }
            }
        }
    }

    sockaddr_in server_;
    int listen_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> cut_{false}, stop_{false};
    std::map<uint64_t, int> upstream_;     // client address -> socket towards the server
    std::map<int, sockaddr_in> clients_;   // and back
    std::thread thread_;
};

} // namespace nettest
