// The black-ball destroyer booster: a bomb button with a count badge and a short description.
// A tap switches destruction mode on; the controller then destroys the next black ball the
// player touches and uses one destroyer. The count lives in the saved data and is read afresh
// every time, so the shop, the offers and the prize wheel are seen at once.
#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"

namespace pb {

class Label;
class ParticleEmitter;

class BlackBallDestroyer : public Component<BlackBallDestroyer> {
public:
    static BlackBallDestroyer* Instance;
    static bool blackBallDestructionMode;

    // The stored count: reading and writing go straight to the saved data.
    static int destroyer();
    static void destroyer(int value);

    Label* destroyerText = nullptr;
    GameObject* bomb = nullptr;
    ParticleEmitter* spark = nullptr;       // template of the sparks shown while the mode is on
    ParticleEmitter* sparkClone = nullptr;  // made on first use, on the bomb
    GameObject* description = nullptr;
    // Run when the player asks for the mode with no destroyer left (opens the destroyer shop).
    std::vector<std::function<void()>> outOfDestroyers;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

    void SetDestroyerString();
    void GetFullSetOfDestroyers();
    void GetDestroyers(int amount);
    void DecreaseDestroyerByOne();
    void ToggleMode();
    void TurnOff();
    void ShowDestroyerIfPossible();
    void HideDestroyerButton();

private:
    void ModeOn();
    void ModeOff();
    Vec3 fullScale_{1, 1, 1};
    Vec3 bombScale_{1, 1, 1};
    Vec3 descriptionScale_{1, 1, 1};
};

}  // namespace pb
