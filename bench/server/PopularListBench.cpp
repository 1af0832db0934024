// What it costs to make the popular-list answer (the most played 50 of the published levels)
// when the cached one is stale: the store query alone, and query, JSON and ETag together.
// Throughput over HTTP, against nginx serving the same bytes, is bench/server/compare.sh.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/server/SeedLevels.h"
#include "server/CommunityApi.h"
#include "server/LevelStore.h"
#include "server/PlayCounter.h"

namespace {

using namespace pb;

// One store with 1000 published levels, shared by every run and thread.
struct Fixture {
    Fixture() {
        folder = std::filesystem::temp_directory_path() / ("pushball-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        store = server::OpenLevelStore("sqlite:" + (folder / "community.sqlite").string());
        bench::SeedLevels(*store, 1000, 1);
    }
    ~Fixture() {
        store.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::unique_ptr<server::LevelStore> store;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// The same list straight from the store, without HTTP: what the front adds is the difference.
void BM_PopularListFromStore(benchmark::State& state) {
    pb::server::LevelQuery query;
    query.orderBy = pb::server::LevelMember::NumberOfPlays;
    query.limitToLast = 50;
    for (auto _ : state) benchmark::DoNotOptimize(Shared().store->QueryLevels(query));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PopularListFromStore);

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
