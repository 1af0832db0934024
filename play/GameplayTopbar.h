// The play screen's top bar: the time and moves containers and the retry and back buttons,
// which can slide out of view and back.
#pragma once

#include "engine/Behaviour.h"
#include "level/LevelInfo.h"

namespace pb {

class GameplayTopbar : public Component<GameplayTopbar> {
public:
    static GameplayTopbar* Instance;

    GameObject* timeContainer = nullptr;
    GameObject* movesContainer = nullptr;
    GameObject* retry = nullptr;
    GameObject* back = nullptr;
    LevelInfo levelInfo;   // the catalogue level being played
    bool isHidden = false;  // retry and back are up out of view

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

    void PulseTime();
    void PulseMoves() {}
    void ShowRetryAndBack();
    void HideRetryAndBack();

private:
    GameObject* timeIcon_ = nullptr;
    Vec3 timeIconScale_{1, 1, 1};
};

}  // namespace pb
