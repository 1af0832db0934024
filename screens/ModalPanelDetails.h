// A question dialog as the caller describes it; the modal panel shows exactly this. An empty
// optional (or an empty text or picture name) means the part is not shown.
#pragma once

#include <optional>
#include <string>

#include "screens/EventButtonDetails.h"
#include "screens/EventInputDetails.h"

namespace pb {

struct ModalPanelDetails {
    std::string title;  // not shown
    std::string question;
    std::string iconImage;             // a picture name; shows the icon and the try-editor button
    std::string panelBackgroundImage;  // not used
    float fadeSpeed = 0.5f;
    std::optional<EventInputDetails> inputDetails;
    std::optional<EventButtonDetails> button1Details;
    std::optional<EventButtonDetails> button2Details;
    std::optional<EventButtonDetails> button3Details;
    std::optional<EventButtonDetails> button4Details;  // the panel has three buttons
    std::optional<EventSliderDetails> sliderDetails;   // the panel has no slider
    bool animate = true;
};

}  // namespace pb
