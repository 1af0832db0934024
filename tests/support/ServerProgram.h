// pushball-server as a program of its own on a free loopback port, its store an SQLite file in
// the test's folder, for the window tests whose players share it. What it logs goes to a file
// (a pipe nobody drains would stall it once its request lines filled the pipe).
#pragma once

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

namespace pb::test {

class ServerProgram {
public:
    explicit ServerProgram(const std::filesystem::path& folder) : log_(folder / "server.log") {
        std::filesystem::create_directories(folder);
        std::string program = std::string(PUSHBALL_BINARY_DIR) + "/server/pushball-server";
        std::string db = "sqlite:" + (folder / "community.sqlite").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            std::freopen(log_.c_str(), "w", stderr);
            ::execl(program.c_str(), program.c_str(), "--db", db.c_str(), "--listen", "127.0.0.1:0",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Its first line names the address it listens on.
        const std::regex listening("listening on (http://127\\.0\\.0\\.1:[0-9]+)");
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             pid_ > 0 && url_.empty() && std::chrono::steady_clock::now() < end;) {
            std::ifstream in(log_);
            std::string line;
            std::smatch match;
            if (std::getline(in, line) && std::regex_search(line, match, listening)) url_ = match[1];
            else std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~ServerProgram() { Stop(); }
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // Empty when the server did not start.
    const std::string& Url() const { return url_; }
    // A value of the store as the server answers it (a path under /v1/db/), or empty when it
    // does not answer with 200.
    std::string Read(const std::string& path) const {
        httplib::Client client(url_);
        auto answer = client.Get("/v1/db/" + path);
        return answer && answer->status == 200 ? answer->body : "";
    }

private:
    std::filesystem::path log_;
    pid_t pid_ = -1;
    std::string url_;
};

}  // namespace pb::test
