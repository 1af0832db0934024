// pushball-server as a program of its own on a free loopback port, its store an SQLite file in
// the test's folder, for the window tests whose players share it. What it logs goes to a file
// (a pipe nobody drains would stall it once its request lines filled the pipe).
#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>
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


    // A player signed in on the server, as a test's own client (empty when refused).
    struct Player {
        std::string uid, token;
    };
    Player SignIn() const {
        httplib::Client client(url_);
        auto answer = client.Post("/v1/auth/anonymous");
        if (!answer || answer->status != 200) return {};
        auto body = nlohmann::json::parse(answer->body, nullptr, false);
        if (!body.is_object()) return {};
        return {body.value("uid", ""), body.value("token", "")};
    }
    // Publishes a level as the game uploads one, owned by `player` under the name `ownerName`;
    // the HTTP status (-1 for no answer).
    int Publish(const Player& player, const std::string& checksum, const std::string& dataAsString,
                const std::string& title, int moves, const std::string& ownerName) const {
        nlohmann::ordered_json level = {{"checksum", checksum},
                                        {"dataAsString", dataAsString},
                                        {"ownerName", ownerName},
                                        {"ownerID", player.uid},
                                        {"moves", moves},
                                        {"timeCreated", {{".sv", "timestamp"}}},
                                        {"title", title},
                                        {"numberOfPlays", 1},
                                        {"message", title + "-1 " + ownerName + " OK"}};
        return Put(player, "levels/" + checksum, level.dump());
    }
    // Counts one play of the level, as the game's play-count transaction does.
    int CountPlay(const Player& player, const std::string& checksum) const {
        return Put(player, "levels/" + checksum + "/numberOfPlays", R"({".sv":{"increment":1}})");
    }

private:
    int Put(const Player& player, const std::string& path, const std::string& body) const {
        httplib::Client client(url_);
        httplib::Headers headers = {{"Authorization", "Bearer " + player.token}};
        auto answer = client.Put("/v1/db/" + path, headers, body, "application/json");
        return answer ? answer->status : -1;
    }

    std::filesystem::path log_;
    pid_t pid_ = -1;
    std::string url_;
};

}  // namespace pb::test
