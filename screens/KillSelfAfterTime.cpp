/*
 * Destroys the whole object, not just this component, after LIFETIME.
 */
#include "screens/KillSelfAfterTime.h"

namespace pb {

Routine KillSelfAfterTime::RemoveLater() {
    co_await WaitForSeconds(LIFETIME);
    GameObject::Destroy(gameObject());
}

}  // namespace pb
