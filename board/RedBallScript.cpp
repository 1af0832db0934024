/*
 * Gives a red ball its twin and an identifier shown as its symbol.
 */
#include "board/RedBallScript.h"

namespace pb {

void RedBallScript::SetRedBallTwin(GameObject* twin) { redBallTwin = twin ? twin->GetComponent<RedBallScript>() : nullptr; }

void RedBallScript::SetID(int newID) {
    id = newID;
    ShowSymbol(newID);
}

}  // namespace pb
