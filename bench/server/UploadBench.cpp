// Uploads per second with the server's proof of each level's claim on: whole uploads through
// the API (token, checks, the solver's proof, the SQLite write), beside the proof alone, for
// three kinds of level: a small one as players paint them, the catalogue level with the
// largest search, and one far past the proof's budget (the most an upload can cost).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "level/LevelFeedReader.h"
#include "level/LevelInfo.h"
#include "level/Md5.h"
#include "platform/Files.h"
#include "rules/Solver.h"
#include "server/CommunityApi.h"
#include "server/LevelProof.h"
#include "server/LevelStore.h"
#include "server/PlayCounter.h"

namespace {

using namespace pb;

LevelGrid Small() {
    LevelGrid grid = DefaultLevelGrid();
    for (int c = 1; c <= 5; ++c) grid[3][c] = 210;
    grid[3][2] = 220;
    grid[3][6] = 310;
    grid[5][2] = 250;
    grid[5][5] = 250;
    grid[5][3] = grid[5][4] = 210;
    return grid;
}

LevelGrid HardestCatalogueLevel() {
    std::vector<LevelInfo> levels;
    if (auto text = Files::ReadFile(PUSHBALL_CATALOGUE_FEED)) LevelFeedReader::Read(*text, levels);
    LevelGrid hardest = DefaultLevelGrid();
    uint64_t most = 0;
    for (const LevelInfo& level : levels) {
        uint64_t states = rules::Solve(level.data).states;
        if (states > most) most = states, hardest = level.data;
    }
    return hardest;
}

// Every cell a floor, balls along the bottom, goals along the top: a search without end.
LevelGrid PastTheBudget() {
    LevelGrid grid;
    for (auto& row : grid) row.fill(210);
    for (int c = 0; c < 6; ++c) grid[0][c] = 220, grid[7][c + 2] = 310;
    return grid;
}

LevelGrid Kind(int kind) { return kind == 0 ? Small() : kind == 1 ? HardestCatalogueLevel() : PastTheBudget(); }
const char* KindName(int kind) { return kind == 0 ? "small" : kind == 1 ? "hardest-catalogue" : "past-the-budget"; }

struct Server {
    Server() {
        folder = std::filesystem::temp_directory_path() / ("pushball-upload-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        store = server::OpenLevelStore("sqlite:" + (folder / "community.sqlite").string());
        plays = std::make_unique<server::PlayCounter>(*store);
        api = std::make_unique<server::CommunityApi>(*store, *plays, "");
        server::ApiRequest signIn;
        signIn.method = "POST";
        signIn.path = "/v1/auth/anonymous";
        auto account = nlohmann::json::parse(api->Handle(signIn).body);
        uid = account["uid"];
        token = account["token"];
    }
    ~Server() {
        api.reset();
        plays.reset();
        store.reset();
        std::filesystem::remove_all(folder);
    }
    server::ApiRequest Upload(const LevelGrid& grid, int moves) const {
        std::string text = LevelInfo::LevelToString(grid);
        std::string checksum = Md5::Md5Sum(text);
        nlohmann::ordered_json body = {{"checksum", checksum},  {"dataAsString", text},
                                       {"ownerName", "Self"},   {"ownerID", uid},
                                       {"moves", moves},        {"timeCreated", {{".sv", "timestamp"}}},
                                       {"title", "Bench"},      {"numberOfPlays", 1},
                                       {"message", "Bench-1 Self OK"}};
        server::ApiRequest request;
        request.method = "PUT";
        request.path = "/v1/db/levels/" + checksum;
        request.authorization = "Bearer " + token;
        request.body = body.dump();
        return request;
    }
    std::filesystem::path folder;
    std::unique_ptr<server::LevelStore> store;
    std::unique_ptr<server::PlayCounter> plays;
    std::unique_ptr<server::CommunityApi> api;
    std::string uid, token;
};

// The whole upload; the same level again replaces the player's own, as a re-publish would.
void BM_Upload(benchmark::State& state) {
    static Server server;
    LevelGrid grid = Kind(int(state.range(0)));
    rules::SolveResult fewest = rules::Solve(grid, server::UploadProofBudget());
    int moves = fewest.verdict == rules::SolveResult::Verdict::Solved ? fewest.moves : 1;
    server::ApiRequest request = server.Upload(grid, moves);
    for (auto _ : state) {
        server::ApiResponse answer = server.api->Handle(request);
        if (answer.status != 200 && answer.status != 201) state.SkipWithError(answer.body.c_str());
    }
    state.SetLabel(KindName(int(state.range(0))));
    state.counters["uploads/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Upload)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The proof alone: what the solver adds to an upload.
void BM_ProofOnly(benchmark::State& state) {
    LevelGrid grid = Kind(int(state.range(0)));
    uint64_t positions = 0;
    for (auto _ : state) positions = server::ProveLevelClaim(grid, 1).positions;
    state.SetLabel(KindName(int(state.range(0))));
    state.counters["positions"] = double(positions);
    state.counters["proofs/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProofOnly)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
