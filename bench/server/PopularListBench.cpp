// Throughput of the popular-list request (the most played 50 of the published levels) against
// a real pushball-server front on loopback, over kept-alive HTTP connections.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "level/LevelInfo.h"
#include "level/Md5.h"
#include "server/CommunityApi.h"
#include "server/CommunityServer.h"
#include "server/LevelStore.h"
#include "server/PlayCounter.h"

namespace {

using namespace pb;

// One server with 1000 published levels, shared by every run and thread.
struct Fixture {
    Fixture() {
        folder = std::filesystem::temp_directory_path() / ("pushball-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        store = server::OpenLevelStore("sqlite:" + (folder / "community.sqlite").string());
        for (int n = 0; n < 1000; ++n) {
            LevelGrid grid = DefaultLevelGrid();
            grid[0][0] = 300;
            grid[0][1] = 220;
            for (int bit = 0; bit < 16; ++bit) grid[1 + bit / 8][bit % 8] = (n >> bit) & 1 ? 210 : 110;
            server::StoredLevel level;
            level.dataAsString = LevelInfo::LevelToString(grid);
            level.checksum = Md5::Md5Sum(level.dataAsString);
            level.ownerName = "Self";
            level.ownerID = "owner" + std::to_string(n % 17);
            level.moves = 3;
            level.timeCreated = 1700000000000 + n;
            level.title = "Level " + std::to_string(n);
            level.message = level.title + "-1 Self OK";
            store->PutLevel(level);
            store->SetPlayCount(level.checksum, 1, 1 + (n * 7919) % 5000);
        }
        front = std::make_unique<server::CommunityServer>(*store);
        front->Start("127.0.0.1", 0);
    }
    ~Fixture() {
        front.reset();
        store.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::unique_ptr<server::LevelStore> store;
    std::unique_ptr<server::CommunityServer> front;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_PopularList(benchmark::State& state) {
    httplib::Client client(Shared().front->BaseUrl());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // as libcurl does, which the game's client is built on
    size_t bytes = 0;
    for (auto _ : state) {
        auto response = client.Get("/v1/db/levels?orderBy=numberOfPlays&limitToLast=50");
        if (!response || response->status != 200) {
            state.SkipWithError("the popular list request failed");
            break;
        }
        bytes += response->body.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(int64_t(bytes));
}
BENCHMARK(BM_PopularList)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace

namespace {

// The same list straight from the store, without HTTP: what the front adds is the difference.
void BM_PopularListFromStore(benchmark::State& state) {
    pb::server::LevelQuery query;
    query.orderBy = pb::server::LevelMember::NumberOfPlays;
    query.limitToLast = 50;
    for (auto _ : state) benchmark::DoNotOptimize(Shared().store->QueryLevels(query));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PopularListFromStore);

}  // namespace

namespace {

// The whole answer without the transport: query, JSON and ETag.
void BM_PopularListAnswer(benchmark::State& state) {
    pb::server::PlayCounter plays(*Shared().store);
    pb::server::CommunityApi api(*Shared().store, plays, "");
    pb::server::ApiRequest request;
    request.method = "GET";
    request.path = "/v1/db/levels";
    request.params = {{"orderBy", "numberOfPlays"}, {"limitToLast", "50"}};
    for (auto _ : state) benchmark::DoNotOptimize(api.Handle(request));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PopularListAnswer);

}  // namespace
