// What a frame of the window costs: the showcase drawn through SDL (offscreen unless DISPLAY
// is set), text layout with and without the cache, and particle simulation headless.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "app/Screens.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace pb {
namespace {

const std::filesystem::path kShare = PUSHBALL_SHARE_DIR;

void BM_ShowcaseFrameThroughSdl(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    HeadlessPlatform headless;
    SdlWindow::Options options;
    options.width = int(state.range(0));
    options.height = int(state.range(1));
    SdlPlatform sdl(options, kShare);
    sdl.Install(Platform());
    {
        Engine engine;
        RegisterScreens();
        engine.LoadScreenNow("Showcase");
        engine.RunFrames(5);  // atlas pages and words are loaded
        for (auto _ : state) engine.Frame();
    }
    Platform().renderer = &headless.renderer;
    Platform().input = &headless.input;
    Platform().audio = &headless.audio;
}
BENCHMARK(BM_ShowcaseFrameThroughSdl)->Args({640, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// A frame of "Levels" once everything on it has come to rest, as the window shows it: drawn
// only when it shows something new (range 1 = 0), or drawn every frame as before (range 1 = 1).
// The first is what an idle menu costs a frame.
void BM_RestingLevelsFrameThroughSdl(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    HeadlessPlatform headless;
    auto store = InstallPreferenceStore(*headless.files);
    SdlWindow::Options options;
    options.width = int(state.range(0));
    options.height = options.width * 3 / 2;
    SdlPlatform sdl(options, kShare);
    sdl.Install(Platform());
    {
        Engine engine;
        RegisterScreens();
        engine.LoadScreenNow("Levels");
        engine.RunSeconds(3);  // the preview has dropped in, the strip has settled
        for (auto _ : state) {
            if (state.range(1)) sdl.window.RequestRedraw();
            engine.Frame();
        }
    }
    Platform().renderer = &headless.renderer;
    Platform().input = &headless.input;
    Platform().audio = &headless.audio;
}
BENCHMARK(BM_RestingLevelsFrameThroughSdl)
    ->ArgsProduct({{640, 1080}, {0, 1}})
    ->ArgNames({"width", "redrawn"})
    ->Unit(benchmark::kMicrosecond);

class Text {
public:
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SpriteAtlas atlas{renderer, kShare / "sprites"};
    TextRenderer text{renderer, kShare / "fonts", atlas};
    ~Text() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void BM_TextLayoutCached(benchmark::State& state) {
    Text t;
    TextDraw d;
    d.text = "Red balls can only be in pairs. Check the symbols on the red balls.";
    d.fontSize = 30;
    d.box = {440, 0};
    for (auto _ : state) benchmark::DoNotOptimize(t.text.LayOut(d, 1.5f));
}
BENCHMARK(BM_TextLayoutCached);

// A label whose size changes every frame (a popup growing in) lays out afresh each time.
void BM_TextLayoutWhileScaling(benchmark::State& state) {
    Text t;
    TextDraw d;
    d.text = "\xef\x8d\x9c Menu";
    int size = 10;
    for (auto _ : state) {
        d.fontSize = float(10 + (size++ % 60));
        benchmark::DoNotOptimize(t.text.LayOut(d, 1.5f));
    }
}
BENCHMARK(BM_TextLayoutWhileScaling);

void BM_ParticlesHeadless(benchmark::State& state) {
    HeadlessPlatform platform;
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = GameObject::Create("Sparks");
        auto s = ParticleEmitter::Sparks();
        s.rate = 120;
        o->AddComponent<ParticleEmitter>(s)->Play();
    }
    engine.RunFrames(60);
    for (auto _ : state) engine.Frame();
    state.counters["particles"] = double(state.range(0)) * 60;
}
BENCHMARK(BM_ParticlesHeadless)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pb
