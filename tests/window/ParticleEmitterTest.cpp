// The particle emitter runs in game time on the platform's seeded random numbers: headless,
// the same seed shows the same particles.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "platform/headless/HeadlessPlatform.h"

namespace pb {
namespace {

// Gives the centres in the order they were drawn, which lets two runs be compared with a plain ==.
// Particles are recognised by their object's name, so other sprites in the frame do not count.
std::vector<Vec2> DrawnParticles(const RecordingRenderer& r) {
    std::vector<Vec2> out;
    for (auto& item : r.lastFrame)
        if (!item.isText && item.sprite.object == "Particle") out.push_back(item.sprite.center);
    return out;
}

TEST(ParticleEmitter, ABurstShowsItsParticlesAsSpritesThenFadesOut) {
    HeadlessPlatform platform;
    Engine engine;
    auto* o = GameObject::Create("Stars");
    auto* e = o->AddComponent<ParticleEmitter>(ParticleEmitter::StarParticles());
    e->Play();
    engine.Frame();
    // The whole burst is out after a single frame, and each particle counted must also have been
    // drawn.
    EXPECT_EQ(e->ParticleCount(), 18);
    auto drawn = DrawnParticles(platform.renderer);
    ASSERT_EQ(drawn.size(), 18u);
    auto sprite = platform.renderer.SpriteOf("Particle");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->sprite, "Star-Particle");

    // They fly outwards, shrink and fade.
    float firstSize = sprite->size.x, firstAlpha = sprite->color.a;
    engine.RunSeconds(0.3);
    // Looked up again, since the earlier result describes the first frame.
    sprite = platform.renderer.SpriteOf("Particle");
    ASSERT_TRUE(sprite);
    EXPECT_LT(sprite->size.x, firstSize);
    EXPECT_LT(sprite->color.a, firstAlpha);
    // Playing ends while particles are still in the air; IsAlive, checked below, is false once
    // they are gone too.
    EXPECT_FALSE(e->isPlaying()) << "a burst that does not loop plays once";

    engine.RunSeconds(1.2);  // past the longest lifetime
    EXPECT_EQ(e->ParticleCount(), 0);
    EXPECT_TRUE(DrawnParticles(platform.renderer).empty());
    EXPECT_FALSE(e->IsAlive());
}

TEST(ParticleEmitter, TheSameSeedGivesTheSameParticles) {
    // Each run builds its own platform, so the random numbers start over from the seed; on a
    // shared one the second run would carry on the sequence.
    auto run = [] {
        HeadlessPlatform platform;
        Engine engine;
        auto* o = GameObject::Create("Explosion");
        o->AddComponent<ParticleEmitter>(ParticleEmitter::Explosion())->Play();
        engine.RunFrames(10);
        return DrawnParticles(platform.renderer);
    };
    auto a = run(), b = run();
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

TEST(ParticleEmitter, ARateEmitsSteadilyUntilStoppedAndKeepsToItsCap) {
    HeadlessPlatform platform;
    Engine engine;
    auto* o = GameObject::Create("Sparks");
    auto settings = ParticleEmitter::Sparks();
    settings.rate = 60;
    settings.lifetimeMin = settings.lifetimeMax = 10;  // nothing dies during the test
    settings.maxParticles = 25;
    auto* e = o->AddComponent<ParticleEmitter>(settings);
    e->Play();
    engine.RunFrames(15);  // a quarter second at 60 a second
    // 60 a second for 15 frames of 1/60 second gives 15, with one allowed either way for rounding.
    EXPECT_NEAR(e->ParticleCount(), 15, 1);
    // Without the cap these frames would bring the total to about 75.
    engine.RunFrames(60);
    EXPECT_EQ(e->ParticleCount(), 25) << "the cap holds";
    e->Stop();
    EXPECT_FALSE(e->isPlaying());
    EXPECT_EQ(e->ParticleCount(), 25) << "stopping lets the particles in flight finish";
    // Passing true also removes the particles in flight, which would otherwise live for 10
    // seconds. The frame after it refreshes the recorded picture.
    e->Stop(true);
    engine.Frame();
    EXPECT_EQ(e->ParticleCount(), 0);
    EXPECT_TRUE(DrawnParticles(platform.renderer).empty());
}

TEST(ParticleEmitter, PlaysByNameAndStopsWhenItsObjectGoesInactive) {
    HeadlessPlatform platform;
    Engine engine;
    auto* o = GameObject::Create("Flash");
    auto* e = o->AddComponent<ParticleEmitter>(ParticleEmitter::GoalFlash());
    EXPECT_TRUE(o->SendMessage("Play"));
    engine.Frame();
    EXPECT_EQ(e->ParticleCount(), 1);
    // Going inactive clears the particles at once, with no frame in between, unlike a plain Stop.
    o->SetActive(false);
    EXPECT_EQ(e->ParticleCount(), 0);
    EXPECT_FALSE(e->isPlaying());
}

TEST(ParticleEmitter, ACopiedEmitterDrivesItsOwnParticles) {
    HeadlessPlatform platform;
    Engine engine;
    auto* original = GameObject::Create("Sparks");
    auto s = ParticleEmitter::Sparks();
    // The long life rules out that particles vanish by age within these 15 frames.
    s.lifetimeMin = s.lifetimeMax = 10;
    original->AddComponent<ParticleEmitter>(s)->Play();
    engine.RunFrames(10);
    // Copied while the original is emitting. The copy stands 200 to the right, around x = 520 if
    // the middle is 320, so the bound of 420 below leaves 100 for the spread.
    auto* copy = GameObject::Instantiate(original, Vec3{200, 0, 0});
    // Clears only the original; if the two shared particles, the copy would lose its own here.
    original->GetComponent<ParticleEmitter>()->Stop(true);
    engine.RunFrames(5);
    auto* e = copy->GetComponent<ParticleEmitter>();
    EXPECT_GT(e->ParticleCount(), 0);
    // The copy's particles are its own children, drawn around it, not the original's.
    for (Vec2 p : DrawnParticles(platform.renderer)) EXPECT_GT(p.x, 320 + 100);
}

}  // namespace
}  // namespace pb
