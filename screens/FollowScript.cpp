#include "screens/FollowScript.h"

namespace pb {

void FollowScript::Start() {
    // The target the layout gave stays when the screen has no "Cleared".
    if (GameObject* cleared = GameObject::Find("Cleared")) target = cleared;
}

void FollowScript::LateUpdate() {
    if (!target) return;
    Vec3 p = gameObject()->Position();
    p.x = target->Position().x;
    gameObject()->SetPosition(p);
}

}  // namespace pb
