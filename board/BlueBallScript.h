// A blue ball: a ball with a pair symbol and a twin of the same colour, paired as the
// rules pair them. When the player moves it, its twin moves the same way; a push from
// another ball or a directional cell moves it alone.
#pragma once

#include "board/BallScript.h"

namespace pb {

class BlueBallScript : public Component<BlueBallScript, BallScript> {
public:
    int id = 0;  // pair symbol: 0 circle, 1 square, 2 star, 3 triangle
    Ref<BlueBallScript> blueBallTwin;

    // The twin becomes the blue ball behaviour of the given ball object.
    void SetBlueBallTwin(GameObject* twin);
    void SetID(int newID);
    void UseBaseMove(Direction direction) { BallScript::Move(direction); }
};

}  // namespace pb
