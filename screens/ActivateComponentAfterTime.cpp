/*
 * Waits out the delay, then enables the behaviour if there is one.
 */
#include "screens/ActivateComponentAfterTime.h"

namespace pb {

Routine ActivateComponentAfterTime::EnableLater() {
    co_await WaitForSeconds(delay);
    if (behaviour) behaviour->SetEnabled(true);
}

}  // namespace pb
