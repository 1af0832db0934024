/*
 * Builds a store, puts a community server in front of it on a free loopback port, and takes both
 * down again in the opposite order. The constructor opens the store first because the server works
 * on it, and reads the address only after Start has bound a port. The sign-in and publish helpers
 * go through HTTP, so they pass the same checks as any client's requests.
 */
#include "tests/server/TestServer.h"

#include <unistd.h>

#include <cstdlib>
#include <pqxx/pqxx>
#include <stdexcept>

#include "level/LevelInfo.h"
#include "level/Md5.h"

namespace pb::test {
namespace {

// The PostgreSQL URL with its database name replaced.
std::string WithDatabase(const std::string& url, const std::string& database) {
    auto slash = url.rfind('/');
    auto query = url.find('?', slash);
    return url.substr(0, slash + 1) + database + (query == std::string::npos ? "" : url.substr(query));
}

}  // namespace

bool TestServer::Available(const std::string& backend, std::string& why) {
    if (backend != "postgresql") return true;
    if (std::getenv("PUSHBALL_TEST_POSTGRES")) return true;
    why = "PUSHBALL_TEST_POSTGRES is not set: run ./test.sh, which starts a PostgreSQL for these tests";
    return false;
}

TestServer::TestServer(const std::string& backend, const TestServerOptions& options) {
    // The process id separates test programs running at once, and the serial separates servers
    // within one, as in pushball_4711_0 and pushball_4711_1.
    static std::atomic<int> serial{0};
    std::string name = "pushball_" + std::to_string(::getpid()) + "_" + std::to_string(serial++);
    if (backend == "sqlite") {
        folder_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(folder_);
        store_ = server::OpenLevelStore("sqlite:" + (folder_ / "community.sqlite").string());
    } else if (options.sameDatabaseAs) {
        // database_ stays empty, so this server never drops the shared database. The first server
        // does, and must therefore outlive this one.
        databaseUrl_ = options.sameDatabaseAs->databaseUrl_;
        store_ = server::OpenLevelStore(databaseUrl_);
    } else {
        std::string url = std::getenv("PUSHBALL_TEST_POSTGRES");
        pqxx::connection admin(url);
        // PostgreSQL refuses CREATE DATABASE inside a transaction block, hence nontransaction.
        pqxx::nontransaction(admin).exec("CREATE DATABASE " + name);
        database_ = name;
        databaseUrl_ = WithDatabase(url, name);
        store_ = server::OpenLevelStore(databaseUrl_);
    }
    server::CommunityServerOptions serverOptions;
    // Reads nowMillis at each call, so a test moves the server's time by storing a new value.
    serverOptions.clock = [this] { return nowMillis.load(); };
    serverOptions.limits = options.limits;
    serverOptions.feedFile = options.feedFile;
    serverOptions.webFolder = options.webFolder;
    serverOptions.loops = 2;
    server_ = std::make_unique<server::CommunityServer>(*store_, serverOptions);
    if (server_->Start("127.0.0.1", 0) < 0) throw std::runtime_error("the test server cannot bind");
    baseUrl_ = server_->BaseUrl();
}

TestServer::~TestServer() {
    // The server was given *store_, so it goes first; the store then lets go of its database or
    // file before that is removed.
    server_.reset();
    store_.reset();
    if (!database_.empty()) {
        // Connects through the original URL, as a database cannot be dropped from a connection to
        // itself. FORCE ends sessions still open on it.
        pqxx::connection admin(std::getenv("PUSHBALL_TEST_POSTGRES"));
        pqxx::nontransaction(admin).exec("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
    }
    if (!folder_.empty()) {
        // With an error code remove_all reports a failure instead of throwing, which in a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
}

httplib::Client TestServer::Client() const {
    httplib::Client client(baseUrl_);
    client.set_keep_alive(true);
    // As libcurl does, which the game's client is built on: the body must not wait for the
    // acknowledgement of the head.
    client.set_tcp_nodelay(true);
    return client;
}

Account TestServer::SignInAnonymously() {
    auto response = Client().Post("/v1/auth/anonymous");
    if (!response || response->status != 200) throw std::runtime_error("anonymous sign-in failed");
    auto body = nlohmann::json::parse(response->body);
    return {body["uid"], body["token"]};
}

// Puts the level under its own checksum and gives -1 when no answer came at all.
int TestServer::Publish(const Account& account, const LevelGrid& grid, const std::string& title) {
    httplib::Headers headers = {{"Authorization", "Bearer " + account.token}};
    auto response = Client().Put("/v1/db/levels/" + ChecksumOf(grid), headers,
                                 LevelBody(grid, account.uid, title).dump(), "application/json");
    return response ? response->status : -1;
}

// Bit b of n sets row 1 + b / 8, column b % 8. For n = 5, bits 0 and 2 put 210 in grid[1][0] and
// grid[1][2], and the other 22 cells get 110. Bits from 24 up are ignored, so larger numbers
// repeat earlier grids.
LevelGrid NumberedGrid(int n) {
    LevelGrid grid = DefaultLevelGrid();
    grid[0][0] = 300;
    grid[0][1] = 220;
    // Ordinary cells spell n in binary along the second to fourth rows.
    for (int bit = 0; bit < 24; ++bit) grid[1 + bit / 8][bit % 8] = (n >> bit) & 1 ? 210 : 110;
    return grid;
}

std::string ChecksumOf(const LevelGrid& grid) { return Md5::Md5Sum(LevelInfo::LevelToString(grid)); }

nlohmann::ordered_json LevelBody(const LevelGrid& grid, const std::string& ownerID, const std::string& title) {
    // Checksum and data come from the same grid text, so they agree.
    return {{"checksum", ChecksumOf(grid)},
            {"dataAsString", LevelInfo::LevelToString(grid)},
            {"ownerName", "Self"},
            {"ownerID", ownerID},
            {"moves", 3},
            {"timeCreated", {{".sv", "timestamp"}}},
            {"title", title},
            {"numberOfPlays", 1},
            {"message", title + "-1 Self OK"}};
}

}  // namespace pb::test
