// The move counter in the play screen's top bar, shown against the level's best move count.
// Closing in on the best count cracks (a crack sound, a shake); going past it shatters once per
// attempt (sparks, a harder shake, the gold-ball icon). It only reads the controller's shared
// move counter and the shared level list and index.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace pb {

class AudioSource;
class Label;
class ParticleEmitter;
class SpriteRenderer;
struct SharedInt;
struct SharedLevelIndex;
struct SharedLevelList;

class NumberOfMovesText : public Component<NumberOfMovesText> {
public:
    // The shatter's punch: the view starts this many times nearer and eases back in 0.25 s.
    static constexpr float SHATTER_ZOOM = 2.5f;

    Label* number = nullptr;
    SharedInt* movesCounter = nullptr;
    SharedLevelList* levelList = nullptr;
    SharedLevelIndex* levelNumber = nullptr;
    SpriteRenderer* image = nullptr;
    std::string gem = "Icon-Gem";
    std::string goldBall = "Icon-Gold-Ball";
    ParticleEmitter* sparks = nullptr;
    std::vector<std::string> crackClips;
    std::vector<std::string> shatterClips;
    AudioSource* audioSource = nullptr;
    int strength = 6;
    int vibrato = 20;
    int levelBestMoves = 0;
    bool particlesPlayed = false;
    int previousMovesCount = 0;
    int previousLevelNumber = 0;

    // The pitch of the crack for m moves against a best count of b, or 0 for no crack.
    static float CrackPitch(int m, int b);

    void Start() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;

private:
    int BestMovesOfSelectedLevel() const;
    void Shatter();
    void Crack(float pitch);
    void ShakeCamera();
    void PlayRandom(const std::vector<std::string>& clips);
};

}  // namespace pb
