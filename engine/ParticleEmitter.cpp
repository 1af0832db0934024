/*
 * Runs a pool of particles, each shown by a child object with a SpriteRenderer. Play and Update
 * work out how many particles are due and call Emit, which takes a slot from Free, gives it random
 * starting values and calls Show. Update then ages and moves the living ones and shows them again.
 * A dead particle keeps its slot and its switched-off child for the next one to reuse.
 */
#include "engine/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Graphics.h"
#include "engine/Time.h"
#include "platform/Platform.h"
#include "platform/Random.h"

namespace pb {

namespace {

// Without a random source the middle of the range is used, so particles still appear but each
// takes the same course.
float RandomBetween(float a, float b) {
    Random* r = Platform().random;
    return r ? r->Range(a, b) : (a + b) / 2;
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// At 28 a second and at most 0.7 seconds of life, no more than about 20 sparks are alive in steady
// running.
ParticleEmitter::Settings ParticleEmitter::Sparks() {
    Settings s;
    s.sprite = "Spark";
    s.rate = 28;
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.7f;
    s.speedMin = 60;
    s.speedMax = 160;
    s.direction = 90;
    // The spread is centred on the direction, so 90 with 140 gives angles from 20 to 160 degrees,
    // a fan opening upwards.
    s.spread = 140;
    s.sizeStart = 18;
    s.sizeEnd = 4;
    s.colorStart = Color::Hex(0xffe27a);
    s.colorEnd = Color::Hex(0xff7a1a, 0);
    s.gravity = {0, -260};
    s.drag = 0.5f;
    return s;
}

ParticleEmitter::Settings ParticleEmitter::StarParticles() {
    Settings s;
    s.sprite = "Star-Particle";
    s.rate = 0;
    s.burst = 18;
    s.loop = false;
    s.duration = 0.1f;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 1.1f;
    s.speedMin = 70;
    s.speedMax = 190;
    s.sizeStart = 26;
    s.sizeEnd = 6;
    s.spinMin = -240;
    s.spinMax = 240;
    s.colorStart = Color::Hex(0xfff1a0);
    s.colorEnd = Color::Hex(0xffb627, 0);
    s.gravity = {0, -120};
    s.drag = 1.2f;
    return s;
}

ParticleEmitter::Settings ParticleEmitter::GoalFlash() {
    Settings s;
    s.sprite = "Flash";
    s.rate = 0;
    s.burst = 1;
    s.loop = false;
    s.duration = 0.1f;
    s.lifetimeMin = s.lifetimeMax = 0.45f;
    s.speedMin = s.speedMax = 0;
    s.sizeStart = 70;
    s.sizeEnd = 170;
    s.colorStart = Color::Hex(0xe8fff6, 0.95f);
    s.colorEnd = Color::Hex(0x6ff0c8, 0);
    // Playing again while the flash is still showing restarts this one particle instead of laying
    // a second over it.
    s.maxParticles = 1;
    return s;
}

ParticleEmitter::Settings ParticleEmitter::Explosion() {
    Settings s;
    s.sprite = "Smoke";
    s.rate = 0;
    s.burst = 24;
    s.loop = false;
    s.duration = 0.1f;
    s.lifetimeMin = 0.3f;
    s.lifetimeMax = 0.75f;
    s.speedMin = 140;
    s.speedMax = 340;
    s.radius = 10;
    s.sizeStart = 40;
    s.sizeEnd = 96;
    s.spinMin = -90;
    s.spinMax = 90;
    // Fire that cools into grey smoke as it spreads.
    s.colorStart = Color::Hex(0xff7a12);
    s.colorEnd = Color::Hex(0x26222c, 0);
    s.drag = 3.5f;
    return s;
}

void ParticleEmitter::Awake() {
    if (settings.playOnAwake) Play();
}

// Starts the clock afresh and adds a new burst at once. Particles still alive are left to finish,
// unless the pool is full and Free has to take their slots.
void ParticleEmitter::Play() {
    playing_ = true;
    elapsed_ = 0;
    owed_ = 0;
    Emit(settings.burst);
}

// Without clear only the emission ends, and living particles run out their time in Update.
void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    if (!clear) return;
    for (auto& p : particles_) {
        p.alive = false;
        if (p.object) p.object->SetActive(false);
    }
}

int ParticleEmitter::ParticleCount() const {
    return int(std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive; }));
}

// Looks for a dead slot first, then grows the pool up to maxParticles. When it is full, age is
// judged by the share of life spent: 0.3 of 0.4 seconds (75%) gives way before 0.5 of 1 second
// (50%).
ParticleEmitter::Particle& ParticleEmitter::Free() {
    for (auto& p : particles_)
        if (!p.alive) return p;
    if (int(particles_.size()) < settings.maxParticles) return particles_.emplace_back();
    // Full: the oldest particle makes way.
    return *std::max_element(particles_.begin(), particles_.end(),
                             [](const Particle& a, const Particle& b) { return a.age / a.lifetime < b.age / b.lifetime; });
}

void ParticleEmitter::Emit(int count) {
    const float toRadians = std::numbers::pi_v<float> / 180;
    // The test of maxParticles keeps Free from picking the oldest particle out of an empty pool,
    // where there is none to return.
    for (int i = 0; i < count && settings.maxParticles > 0; ++i) {
        Particle& p = Free();
        float angle = (settings.direction + RandomBetween(-settings.spread / 2, settings.spread / 2)) * toRadians;
        float speed = RandomBetween(settings.speedMin, settings.speedMax);
        float startAngle = RandomBetween(0, 360) * toRadians;
        float startDistance = settings.radius > 0 ? RandomBetween(0, settings.radius) : 0;
        p.alive = true;
        p.age = 0;
        // The floor of 0.01 keeps the divisions by lifetime in Free and Show away from zero.
        p.lifetime = std::max(0.01f, RandomBetween(settings.lifetimeMin, settings.lifetimeMax));
        p.spin = RandomBetween(settings.spinMin, settings.spinMax);
        p.position = {std::cos(startAngle) * startDistance, std::sin(startAngle) * startDistance};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        if (!p.object) {
            p.object = GameObject::Create("Particle", gameObject());
            p.object->AddComponent<SpriteRenderer>(settings.sprite);
        }
        p.object->localEulerAngles = {0, 0, RandomBetween(0, 360)};
        p.object->SetActive(true);
        // Set at once, since a reused object still has the place, size and colour of its last
        // life.
        Show(p);
    }
}

// Size and colour run in a straight line over the particle's life: a star at half its life has
// size 26 + (6 - 26) * 0.5 = 16. The z of -0.1 draws it just in front of the emitter, as larger z
// is drawn first.
void ParticleEmitter::Show(Particle& p) {
    float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    p.object->localPosition = {p.position.x, p.position.y, -0.1f};
    if (auto* sprite = p.object->GetComponent<SpriteRenderer>()) {
        float size = settings.sizeStart + (settings.sizeEnd - settings.sizeStart) * t;
        sprite->sprite = settings.sprite;
        sprite->size = {size, size};
        sprite->color = Lerp(settings.colorStart, settings.colorEnd, t);
        sprite->sortingOrder = settings.sortingOrder;
    }
}

void ParticleEmitter::Update() {
    float dt = Time::deltaTime();
    if (playing_) {
        elapsed_ += dt;
        // Carries the fraction of a particle over to later frames. At a rate of 28 and frames of
        // 0.02 seconds, 0.56 is owed after the first frame and none is emitted; after the second
        // it is 1.12, so one is emitted and 0.12 stays owed.
        owed_ += settings.rate * dt;
        int due = int(owed_);
        owed_ -= float(due);
        Emit(due);
        if (elapsed_ >= settings.duration) {
            if (settings.loop) {
                elapsed_ = 0;
                Emit(settings.burst);
            } else {
                playing_ = false;
            }
        }
    }
    // The share of velocity kept this frame: a drag of 3.5 over 0.02 seconds keeps 0.93. Over 0.5
    // seconds the sum would be -0.75, and the floor of 0 makes the particles stop rather than fly
    // backwards.
    float keep = std::max(0.f, 1 - settings.drag * dt);
    // Runs whether or not the emitter is playing, so particles outlive the emission. Those emitted
    // just above are aged by this frame as well.
    for (auto& p : particles_) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= p.lifetime) {
            p.alive = false;
            if (p.object) p.object->SetActive(false);
            continue;
        }
        p.velocity = (p.velocity + settings.gravity * dt) * keep;
        p.position = p.position + p.velocity * dt;
        p.object->localEulerAngles.z += p.spin * dt;
        Show(p);
    }
}

// Clears the pool too, so no old particle carries on when the emitter is enabled again.
void ParticleEmitter::OnDisable() { Stop(true); }

// Without this step the copy's pool would still refer to the original's particle objects.
void ParticleEmitter::OnCloned(const CloneMap& map) {
    // The copy's children are copies of ours: point the pool at them.
    for (auto& p : particles_)
        if (p.object) p.object = map.Map(p.object);
}

const MessageTable* ParticleEmitter::Messages() const {
    static const MessageTable table{{
        {"Play", [](Behaviour& b, const MessageArg&) { static_cast<ParticleEmitter&>(b).Play(); }},
        {"Stop", [](Behaviour& b, const MessageArg&) { static_cast<ParticleEmitter&>(b).Stop(); }},
    }};
    return &table;
}

}  // namespace pb
