/*
 * Finds its own label once at Start, then copies the lives counter's text into it each frame.
 */
#include "progress/SetLivesTimer.h"

#include "engine/Graphics.h"
#include "progress/LivesCounter.h"

namespace pb {

void SetLivesTimer::Start() { label_ = GetComponent<Label>(); }

void SetLivesTimer::Update() {
    if (label_ && LivesCounter::Instance) label_->text = LivesCounter::Instance->TimeRemainingToNextLife();
}

}  // namespace pb
