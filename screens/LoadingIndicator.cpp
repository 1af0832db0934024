#include "screens/LoadingIndicator.h"

#include "engine/Time.h"

namespace pb {

void LoadingIndicator::Update() {
    // Real time: the spinner keeps turning while the game is paused behind a dialog.
    gameObject()->localEulerAngles.z += degreesPerSecond * Time::unscaledDeltaTime();
}

}  // namespace pb
