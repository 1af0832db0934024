// The solver on the shipped catalogue: the time to solve all 100 levels (one thread, and the
// levels shared out over two), and the states explored per second on the hardest levels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "level/LevelFeedReader.h"
#include "level/LevelInfo.h"
#include "platform/Files.h"
#include "rules/Solver.h"

namespace {

const std::vector<pb::LevelGrid>& Catalogue() {
    static const std::vector<pb::LevelGrid> grids = [] {
        std::vector<pb::LevelInfo> levels;
        if (auto text = pb::Files::ReadFile(PUSHBALL_CATALOGUE_FEED)) pb::LevelFeedReader::Read(*text, levels);
        std::vector<pb::LevelGrid> out;
        for (auto& level : levels) out.push_back(level.data);
        return out;
    }();
    return grids;
}

void SolveAllLevels(benchmark::State& state) {
    int threads = int(state.range(0));
    uint64_t states = 0;
    for (auto _ : state) {
        std::atomic<size_t> next{0};
        std::atomic<uint64_t> explored{0};
        auto work = [&] {
            for (size_t i; (i = next++) < Catalogue().size();)
                explored += pb::rules::Solve(Catalogue()[i]).states;
        };
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
        states += explored;
    }
    state.counters["levels"] = double(Catalogue().size());
    state.counters["states/s"] = benchmark::Counter(double(states), benchmark::Counter::kIsRate);
}
BENCHMARK(SolveAllLevels)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The three levels with the largest searches, one at a time.
void SolveHardestLevels(benchmark::State& state) {
    std::vector<std::pair<uint64_t, size_t>> bySize;
    for (size_t i = 0; i < Catalogue().size(); ++i) bySize.push_back({pb::rules::Solve(Catalogue()[i]).states, i});
    std::sort(bySize.rbegin(), bySize.rend());
    uint64_t states = 0;
    for (auto _ : state)
        for (int k = 0; k < 3 && k < int(bySize.size()); ++k) states += pb::rules::Solve(Catalogue()[bySize[k].second]).states;
    state.counters["states/s"] = benchmark::Counter(double(states), benchmark::Counter::kIsRate);
}
BENCHMARK(SolveHardestLevels)->Unit(benchmark::kMillisecond);

}  // namespace
