// Tweens reach their end values at their durations, follow their curves, honour delays and
// loops, and stop with their targets.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Tween.h"
#include "platform/headless/HeadlessPlatform.h"

namespace pb {
namespace {

class TweenTest : public ::testing::Test {
protected:
    HeadlessPlatform platform;  // 1/60 s frames
    Engine engine;
};

TEST_F(TweenTest, EachKindReachesItsEndValueAtItsDuration) {
    auto* o = GameObject::Create("o");
    auto* sprite = o->AddComponent<SpriteRenderer>("Ball-White");
    bool done = false;
    Tweens::Move(o, {100, -50, -1}, 0.5f).OnComplete([&] { done = true; });
    Tweens::Scale(o, {1.2f, 1.2f, 1}, 0.5f);
    Tweens::Rotate(o, {0, 0, 90}, 0.5f);
    Tweens::Fade(sprite, 0.25f, 0.5f);
    float value = 0;
    Tweens::Value(0, 10, 0.5f, [&](float v) { value = v; });

    engine.RunFrames(29);
    EXPECT_FALSE(done);
    EXPECT_LT(o->Position().x, 100.f);
    engine.Frame();  // frame 30 = 0.5 s
    EXPECT_TRUE(done);
    EXPECT_EQ(o->Position(), (Vec3{100, -50, -1}));
    EXPECT_EQ(o->localScale, (Vec3{1.2f, 1.2f, 1}));
    EXPECT_FLOAT_EQ(o->localEulerAngles.z, 90.f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);
    EXPECT_FLOAT_EQ(value, 10.f);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, CurvesShapeTheWayThere) {
    struct Case {
        Ease ease;
        float atHalf;  // expected eased fraction halfway
    } cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::OutQuad, 0.75f},
        {Ease::InQuad, 0.25f},
        {Ease::InCubic, 0.125f},
        {Ease::InBack, -0.0876975f},  // dips back before it goes (s = 1.70158)
        {Ease::OutBack, 1.0876975f},  // overshoots before it settles
    };
    for (auto c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-4) << int(c.ease);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.f), 0.f);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.f), 1.f);
    }
    // The spring overshoots on its way and ends at rest.
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::Spring, i / 100.f));
    EXPECT_GT(peak, 1.02f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Spring, 1.f), 1.f);

    // And the tween really uses its curve: halfway through an in-cubic move is an eighth of it.
    auto* o = GameObject::Create("o");
    Tweens::MoveLocal(o, {80, 0, 0}, 1.f).SetEase(Ease::InCubic);
    engine.RunFrames(30);
    EXPECT_NEAR(o->localPosition.x, 10.f, 0.01f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenWhenItEnds) {
    auto* o = GameObject::Create("o");
    Tweens::MoveLocal(o, {60, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    engine.RunFrames(15);
    o->localPosition.x = 30;  // moved by something else during the delay
    engine.RunFrames(15);     // 0.5 s: the delay is over, nothing has moved yet
    EXPECT_NEAR(o->localPosition.x, 30.f, 0.01f);
    engine.RunFrames(15);
    EXPECT_NEAR(o->localPosition.x, 45.f, 0.01f);
    engine.RunFrames(15);
    EXPECT_FLOAT_EQ(o->localPosition.x, 60.f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    auto* a = GameObject::Create("restart");
    auto* b = GameObject::Create("yoyo");
    int completions = 0;
    Tweens::MoveLocal(a, {10, 0, 0}, 0.25f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart).OnComplete([&] {
        ++completions;
    });
    Tweens::MoveLocal(b, {10, 0, 0}, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    engine.RunFrames(15);  // end of the first play
    EXPECT_NEAR(b->localPosition.x, 10.f, 0.01f);
    engine.RunFrames(8);  // into the second play
    EXPECT_LT(a->localPosition.x, 10.f);
    EXPECT_GT(b->localPosition.x, 0.f);
    engine.RunFrames(7);  // 0.5 s: the yoyo is back home
    EXPECT_NEAR(b->localPosition.x, 0.f, 0.01f);
    EXPECT_EQ(completions, 0);
    engine.RunFrames(15);  // 0.75 s: the third restart ends
    EXPECT_FLOAT_EQ(a->localPosition.x, 10.f);
    EXPECT_EQ(completions, 1);

    auto* c = GameObject::Create("forever");
    auto forever = Tweens::MoveLocal(c, {10, 0, 0}, 0.1f).SetLoops(-1, LoopType::Yoyo);
    engine.RunFrames(120);
    EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, KillByTargetAndTargetDestroyed) {
    auto* o = GameObject::Create("o");
    bool completed = false;
    Tweens::MoveLocal(o, {10, 0, 0}, 1.f).OnComplete([&] { completed = true; });
    Tweens::Scale(o, {2, 2, 2}, 1.f);
    engine.RunFrames(5);
    Tweens::Kill(o, /*complete=*/true);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(o->localPosition.x, 10.f);
    EXPECT_EQ(o->localScale, (Vec3{2, 2, 2}));

    bool called = false;
    auto t = Tweens::MoveLocal(o, {50, 0, 0}, 1.f).OnComplete([&] { called = true; });
    engine.Frame();
    GameObject::Destroy(o);
    engine.RunFrames(70);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(called) << "a tween of a destroyed object ends without completing";
}

TEST_F(TweenTest, ShakeComesBackToRest) {
    auto* o = GameObject::Create("camera");
    o->localPosition = {5, 5, -10};
    Tweens::ShakePosition(o, 0.3f, {8, 8, 0}, 20);
    engine.RunFrames(5);
    EXPECT_NE(o->localPosition, (Vec3{5, 5, -10}));
    engine.RunFrames(20);
    EXPECT_EQ(o->localPosition, (Vec3{5, 5, -10}));
}

}  // namespace
}  // namespace pb
