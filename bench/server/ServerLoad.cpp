// pushball-server-load: fills a community store for a benchmark, and drives play counts at a
// running server. bench/server/compare.sh runs it; it can also be run by hand.
//
//   pushball-server-load seed --db ADDRESS --levels N
//       N published levels by 17 owners, with play counts spread from 1 to 5000.
//   pushball-server-load fetch --url URL --path PATH
//       writes the body of one GET to standard output (for nginx to serve the same bytes).
//   pushball-server-load plays --url URL[,URL...] --clients C --seconds S
//       publishes one level, then C clients (spread over the URLs) count plays of it for S
//       seconds; prints the plays a second and checks that the store kept every one that was
//       answered 200 (exit 1 when not).
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench/server/SeedLevels.h"
#include "server/CommunityApi.h"
#include "server/LevelStore.h"

namespace {

using namespace pb;

int Seed(const std::string& db, int levels) {
    auto store = server::OpenLevelStore(db);
    auto started = std::chrono::steady_clock::now();
    bench::SeedLevels(*store, levels, 8);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "seeded %d levels in %.1f s\n", levels, seconds);
    return 0;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

int Plays(const std::vector<std::string>& urls, int clients, int seconds) {
    httplib::Client first(urls.front());
    auto account = first.Post("/v1/auth/anonymous");
    if (!account || account->status != 200) {
        std::fprintf(stderr, "cannot sign in at %s\n", urls.front().c_str());
        return 1;
    }
    auto body = nlohmann::json::parse(account->body);
    std::string uid = body["uid"], token = body["token"];
    // A level of its own for each run, so runs never count each other's plays.
    int n = int(std::chrono::system_clock::now().time_since_epoch().count() % (1 << 24));
    server::StoredLevel busy = bench::BenchLevel(n);
    std::string key = busy.checksum;
    nlohmann::ordered_json level = {{"checksum", key},
                                    {"dataAsString", busy.dataAsString},
                                    {"ownerName", "Self"},
                                    {"ownerID", uid},
                                    {"moves", 3},
                                    {"timeCreated", {{".sv", "timestamp"}}},
                                    {"title", "Busy level"},
                                    {"numberOfPlays", 1},
                                    {"message", "Busy level-1 Self OK"}};
    httplib::Headers auth = {{"Authorization", "Bearer " + token}};
    auto published = first.Put("/v1/db/levels/" + key, auth, level.dump(), "application/json");
    if (!published || (published->status != 201 && published->status != 200)) {
        std::fprintf(stderr, "cannot publish the busy level\n");
        return 1;
    }

    std::atomic<long> answered{0}, refused{0}, failed{0};
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::vector<std::thread> players;
    for (int c = 0; c < clients; ++c) {
        players.emplace_back([&, c] {
            httplib::Client client(urls[size_t(c) % urls.size()]);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            while (std::chrono::steady_clock::now() < until) {
                auto r = client.Put("/v1/db/levels/" + key + "/numberOfPlays", auth, server::INCREMENT_BODY,
                                    "application/json");
                if (!r) ++failed;
                else if (r->status == 200) ++answered;
                else ++refused;
            }
        });
    }
    for (auto& player : players) player.join();

    // Another server may hear of the last plays a moment later.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto stored = first.Get("/v1/db/levels/" + key + "/numberOfPlays");
    long kept = stored && stored->status == 200 ? std::stol(stored->body) - 1 : -1;
    std::printf("plays: %d clients on %zu server(s), %.0f plays/s, %ld answered, %ld refused, %ld failed, %ld kept\n",
                clients, urls.size(), double(answered) / seconds, answered.load(), refused.load(), failed.load(), kept);
    // Every answered play is in the store; a play whose answer was lost may be there too.
    return kept >= answered && kept <= answered + failed ? 0 : 1;
}

int Fetch(const std::string& url, const std::string& path) {
    httplib::Client client(url);
    auto response = client.Get(path);
    if (!response || response->status != 200) {
        std::fprintf(stderr, "GET %s%s failed\n", url.c_str(), path.c_str());
        return 1;
    }
    std::fwrite(response->body.data(), 1, response->body.size(), stdout);
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: pushball-server-load seed --db ADDRESS --levels N\n"
                 "       pushball-server-load fetch --url URL --path PATH\n"
                 "       pushball-server-load plays --url URL[,URL...] --clients C --seconds S\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string command = argv[1], db, url, path;
    int levels = 1000, clients = 64, seconds = 10;
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string option = argv[i], value = argv[i + 1];
        if (option == "--db") db = value;
        else if (option == "--url") url = value;
        else if (option == "--path") path = value;
        else if (option == "--levels") levels = std::stoi(value);
        else if (option == "--clients") clients = std::stoi(value);
        else if (option == "--seconds") seconds = std::stoi(value);
        else return Usage();
    }
    try {
        if (command == "seed" && !db.empty()) return Seed(db, levels);
        if (command == "fetch" && !url.empty() && !path.empty()) return Fetch(url, path);
        if (command == "plays" && !url.empty()) return Plays(Split(url), clients, seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pushball-server-load: %s\n", e.what());
        return 1;
    }
    return Usage();
}
