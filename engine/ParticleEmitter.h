// A small particle effect: sparks, star particles, the goal flash, the explosion. Particles are
// simulated here, in game time, with the platform's random generator, so an effect runs the
// same headless as in the window and a seeded test sees the same particles every time. Each
// live particle is shown by a child object with a SpriteRenderer (named "Particle"), so it is
// drawn, sorted and tinted like any other sprite; the children are pooled and reused.
//
//     auto* sparks = o->AddComponent<ParticleEmitter>(ParticleEmitter::Sparks());
//     sparks->Play();
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace pb {

class ParticleEmitter : public Component<ParticleEmitter> {
public:
    struct Settings {
        std::string sprite = "Spark";
        float rate = 20;         // particles a second while playing
        int burst = 0;           // particles at once when Play starts
        float duration = 1;      // seconds of emission per play; with loop, one cycle
        bool loop = true;
        bool playOnAwake = false;
        float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
        float speedMin = 40, speedMax = 120;  // design units a second
        float direction = 90, spread = 360;   // degrees: centre of the cone, and its width
        float radius = 0;                     // particles start within this distance
        float sizeStart = 24, sizeEnd = 0;    // design units
        float spinMin = 0, spinMax = 0;       // degrees a second
        Color colorStart = Color::White();
        Color colorEnd{1, 1, 1, 0};
        Vec2 gravity;       // design units a second squared
        float drag = 0;     // share of speed lost a second
        int maxParticles = 64;
        int sortingOrder = 10;
    };

    ParticleEmitter() = default;
    explicit ParticleEmitter(Settings s) : settings(std::move(s)) {}

    Settings settings;

    // The effects the game uses, ready to tune.
    static Settings Sparks();         // a crackle of warm sparks (the destroyer, the move counter)
    static Settings StarParticles();  // gold twinkles bursting out of a gold ball
    static Settings GoalFlash();      // one soft bright flash with a ring of glints
    static Settings Explosion();      // a burst of fire, sparks and smoke

    void Play();
    // Ends emission; the particles in flight finish unless clear is set.
    void Stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    // Particles alive now (playing, or still fading after Stop).
    int ParticleCount() const;
    bool IsAlive() const { return playing_ || ParticleCount() > 0; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;
    const MessageTable* Messages() const override;  // "Play", "Stop"

private:
    struct Particle {
        GameObject* object = nullptr;  // pooled child
        bool alive = false;
        Vec2 position, velocity;
        float age = 0, lifetime = 1, spin = 0;
    };
    void Emit(int count);
    Particle& Free();
    void Show(Particle& p);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0, owed_ = 0;
};

}  // namespace pb
