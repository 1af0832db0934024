// What saved data costs: an enciphered write (flushed to disk each time), a read, the
// catalogue-wide star total, and reading a full catalogue feed.
#include <benchmark/benchmark.h>

#include <sstream>

#include "level/LevelFeedReader.h"
#include "level/LevelInfo.h"
#include "level/World.h"
#include "platform/Cipher.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "progress/GameDataManagement.h"

namespace pb {
namespace {

struct Install {
    // The settings and files used here belong to platform, which is already built when this body
    // runs because members are initialised first.
    Install() {
        platform.settings.Set("cipher_key", "12345678901234567890123456789012");
        store = InstallPreferenceStore(*platform.files);
    }
    // Declared before store, so it is destroyed after it; the store is opened on this platform's
    // files.
    HeadlessPlatform platform;
    std::unique_ptr<SqlitePreferenceStore> store;
};

void BM_SaveStars(benchmark::State& state) {
    Install install;
    int stars = 0;
    // The value goes up on each pass (1, 2, 3...), so no write repeats the one before.
    for (auto _ : state) GameDataManagement::SaveStars(++stars);
}
BENCHMARK(BM_SaveStars);

void BM_LoadStars(benchmark::State& state) {
    Install install;
    GameDataManagement::SaveStars(77);
    for (auto _ : state) benchmark::DoNotOptimize(GameDataManagement::LoadStars());
}
BENCHMARK(BM_LoadStars);

std::string Feed(int rows) {
    std::ostringstream feed;
    feed << "<feed xmlns=\"http://www.w3.org/2005/Atom\" xmlns:gsx=\"g\"><updated>s</updated>\n";
    for (int i = 0; i < rows; ++i) {
        feed << "<entry>\n<gsx:levelid>L" << i << "</gsx:levelid>\n<gsx:leveldata>";
        // One cell of the 64 is 220 and its place moves with the row: row 5 has it at cell 5, row
        // 64 at cell 0 again. From there grids repeat, while levelid and checksum still differ.
        for (int c = 0; c < 64; ++c) feed << (c == i % 64 ? 220 : 210) << ", ";
        feed << "</gsx:leveldata>\n<gsx:checksum>c" << i << "</gsx:checksum>\n<gsx:owner>o</gsx:owner>\n"
             << "<gsx:moves>5</gsx:moves>\n<gsx:time>t</gsx:time>\n<gsx:levelposition>" << i
             << "</gsx:levelposition>\n</entry>\n";
    }
    feed << "</feed>\n";
    return feed.str();
}

void BM_TotalLevelStars(benchmark::State& state) {
    Install install;
    // The level list is shared through World, so it is dropped and emptied before the feed fills
    // it, and unloaded again at the end so later benchmarks don't inherit it.
    World::Unload();
    auto& levels = World::Levels();
    levels.clear();
    LevelFeedReader::Read(Feed(100), levels);
    // Saves a result for every third level, 0, 3, 6 and so on, so the total meets both levels with
    // saved data and levels without.
    for (size_t i = 0; i < levels.size(); i += 3) GameDataManagement::SaveLevelData(int(i), 20000);
    for (auto _ : state) benchmark::DoNotOptimize(GameDataManagement::TotalLevelStars());
    World::Unload();
}
BENCHMARK(BM_TotalLevelStars);

void BM_ReadFeedOf100Levels(benchmark::State& state) {
    const std::string feed = Feed(100);
    for (auto _ : state) {
        // Made afresh inside the loop, so records don't pile up from pass to pass; growing and
        // freeing the vector is part of the time.
        std::vector<LevelInfo> records;
        LevelFeedReader::Read(feed, records);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(feed.size()));
}
BENCHMARK(BM_ReadFeedOf100Levels);

}  // namespace
}  // namespace pb

namespace pb {
namespace {

void BM_StoreFindString(benchmark::State& state) {
    Install install;
    install.store->SetString("key", "value");
    for (auto _ : state) benchmark::DoNotOptimize(install.store->FindString("key"));
}
BENCHMARK(BM_StoreFindString);

void BM_Encrypt(benchmark::State& state) {
    // Not used by name below: it is here for its constructor, which sets cipher_key, as Encrypt is
    // handed only the text.
    Install install;
    for (auto _ : state) benchmark::DoNotOptimize(Cipher::Encrypt("Stars"));
}
BENCHMARK(BM_Encrypt);

}  // namespace
}  // namespace pb
