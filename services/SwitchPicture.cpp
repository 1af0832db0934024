/*
 * Polls IsOff each frame, so a switch flipped elsewhere shows up without a notification.
 */
#include "services/SwitchPicture.h"

#include "engine/Graphics.h"

namespace pb {

void SwitchPicture::Start() {
    if (!thisImage) thisImage = GetComponent<SpriteRenderer>();
}

void SwitchPicture::Update() {
    if (thisImage) thisImage->sprite = IsOff() ? offImage : onImage;
}

}  // namespace pb
