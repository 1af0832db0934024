// A real HTTP server on 127.0.0.1 for one test: set the routes on `routes`, then Start; it
// stops when the test's fixture lets it go. And a loopback port where nothing answers.
#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace pb::test {

class LocalHttpServer {
public:
    httplib::Server routes;

    // The port it listens on, or 0 when it could not bind.
    int Start() {
        port_ = routes.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return port_ = 0;
        thread_ = std::thread([this] { routes.listen_after_bind(); });
        // stop() only reaches a server that is already listening.
        while (!routes.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return port_;
    }
    ~LocalHttpServer() { Stop(); }
    void Stop() {
        if (!thread_.joinable()) return;
        routes.stop();
        thread_.join();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return Base() + path; }

private:
    std::thread thread_;
    int port_ = 0;
};

// A loopback port nothing listens on: bound once, then let go without listening.
inline int UnusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace pb::test
