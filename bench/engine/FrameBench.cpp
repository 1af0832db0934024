// One headless frame of a busy screen: 200 active objects, each with a behaviour, a sprite
// and a running tween.
#include <benchmark/benchmark.h>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Tween.h"
#include "platform/headless/HeadlessPlatform.h"

namespace pb {
namespace {

// Turns by a fixed step of 30 * 0.016 = 0.48 degrees a frame, whatever time the frame really took,
// so each update costs the same work.
class Spinner : public Component<Spinner> {
public:
    float speed = 30;
    void Update() override { gameObject()->localEulerAngles.z += speed * 0.016f; }
};

void BM_HeadlessFrame200Objects(benchmark::State& state) {
    HeadlessPlatform platform;
    Engine engine;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    for (int i = 0; i < 200; ++i) {
        auto* o = GameObject::Create("object " + std::to_string(i));
        // Eight columns 80 apart, x from -280 to 280, and 25 rows 20 apart, y from -250 to 230.
        o->localPosition = {float(i % 8) * 80 - 280, float(i / 8) * 20 - 250, 0};
        o->AddComponent<Spinner>();
        o->AddComponent<SpriteRenderer>("Ball-White");
        // Loops without end, so the tween is still running however many iterations the benchmark
        // library picks.
        Tweens::MoveLocal(o, o->localPosition + Vec3{40, 0, 0}, 1.f).SetLoops(-1, LoopType::Yoyo);
    }
    // One frame runs untimed, keeping first-frame work out of the figures.
    engine.Frame();
    for (auto _ : state) engine.Frame();
    state.counters["objects"] = 200;
}
BENCHMARK(BM_HeadlessFrame200Objects)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace pb
