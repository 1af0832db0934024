// The star balance, the game's currency, and the label that shows it wherever a screen carries
// one. Stars are earned on the prize wheel and for watching a house advert to the end, and spent
// in the booster shop and the in-level offers. Every change of the balance goes through here, so
// the label is always current.
//
// The balance is the saved data's "Stars" entry (50 on a fresh install), read within 0..MAX_STARS:
// a damaged or hand-made entry above the bound never buys more than the bound, one below zero
// buys nothing, and no grant can wrap the count round.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

class Label;
class ParticleEmitter;

class StarsCount : public Component<StarsCount> {
public:
    static constexpr int MAX_STARS = 99999;
    static StarsCount* Instance;

    // --- set with the screen ---
    Label* balanceLabel = nullptr;
    ParticleEmitter* starParticles = nullptr;  // the child "Star Particles", played on a grant

    static int Balance();
    // Adds the stars (up to the bound) and pops the label; with showNow false the label waits
    // for ShowArrival (the wheel shows its stars arrive once it has come to rest).
    static void Add(int stars, bool showNow = true);
    // The label takes the balance, with a pop and the star particles.
    static void ShowArrival();
    // Pays the price from the balance; false, with nothing changed, when the balance is short.
    static bool Spend(int price);

    static void Show();
    static void Hide();
    static void UpdateValue();
    // One star more, with a small pop of the label.
    static void Tween();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Pop();
    Vec3 restScale_{1, 1, 1};
};

}  // namespace pb
