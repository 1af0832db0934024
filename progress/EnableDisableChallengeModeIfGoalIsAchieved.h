// The try-challenge prompt after a win: shown only when the level took more moves than its
// best count, so there is a better result left to chase.
#pragma once

#include "engine/Behaviour.h"

namespace pb {

struct SharedInt;

class EnableDisableChallengeModeIfGoalIsAchieved : public Component<EnableDisableChallengeModeIfGoalIsAchieved> {
public:
    SharedInt* currentMoves = nullptr;  // moves used in the play just won
    void CheckIfPlayerClearedLevelUnderRequiredMoves();
};

}  // namespace pb
