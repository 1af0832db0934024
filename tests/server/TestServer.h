// A real community server for a test: a fresh store (an SQLite file in a temporary folder, or a
// database of its own in the PostgreSQL that ./test.sh starts) behind the HTTP front on a free
// loopback port, plus small helpers to sign in and publish levels over HTTP.
#pragma once

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "level/LevelGrid.h"
#include "server/CommunityServer.h"
#include "server/LevelStore.h"

namespace pb::test {

struct Account {
    std::string uid;
    std::string token;
};

struct TestServerOptions {
    server::HttpLimits limits;
    // A second server on the first one's database (PostgreSQL only): what several processes
    // of one deployment share.
    const class TestServer* sameDatabaseAs = nullptr;
    // The catalogue feed the server serves and checks leaderboard scores against; none by default.
    std::string feedFile;
    // The web version's page to serve (server/StaticFiles.h); empty: none.
    std::string webFolder;
};

class TestServer {
public:
    // backend: "sqlite" or "postgresql". For PostgreSQL, check Available first.
    explicit TestServer(const std::string& backend, const TestServerOptions& options = {});
    ~TestServer();

    // False (with the reason) when the backend cannot run here.
    static bool Available(const std::string& backend, std::string& why);

    httplib::Client Client() const;
    const std::string& BaseUrl() const { return baseUrl_; }
    int Port() const { return server_->Port(); }
    // The database the store is in (PostgreSQL), as a libpq URL.
    const std::string& DatabaseUrl() const { return databaseUrl_; }
    server::LevelStore& Store() { return *store_; }

    Account SignInAnonymously();
    // Publishes `grid` as the account's level; returns the HTTP status.
    int Publish(const Account& account, const LevelGrid& grid, const std::string& title = "Level");

    // Milliseconds the server reads as "now": a fixed clock the test moves on.
    std::atomic<int64_t> nowMillis{1700000000000};

private:
    std::filesystem::path folder_;
    std::string database_;  // the PostgreSQL database made for this server, dropped with it
    std::string databaseUrl_;
    std::unique_ptr<server::LevelStore> store_;
    std::unique_ptr<server::CommunityServer> server_;
    std::string baseUrl_;
};

// A distinct valid level for each n below 2^24: a goal, a white ball, and n in the other cells.
LevelGrid NumberedGrid(int n);
// The nine-member upload body for a grid, owned by ownerID.
nlohmann::ordered_json LevelBody(const LevelGrid& grid, const std::string& ownerID, const std::string& title = "Level");
std::string ChecksumOf(const LevelGrid& grid);

}  // namespace pb::test
