/*
 * Resolves a twin object to its behaviour, null clearing the link, and shows the pair symbol.
 */
#include "board/BlueBallScript.h"

namespace pb {

void BlueBallScript::SetBlueBallTwin(GameObject* twin) { blueBallTwin = twin ? twin->GetComponent<BlueBallScript>() : nullptr; }

void BlueBallScript::SetID(int newID) {
    id = newID;
    ShowSymbol(newID);
}

}  // namespace pb
