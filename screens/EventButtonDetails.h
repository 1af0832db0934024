// One button of a question dialog: its label, what it does and the sound it makes.
#pragma once

#include <functional>
#include <string>

#include "services/SFX.h"

namespace pb {

struct EventButtonDetails {
    std::string buttonTitle;
    std::string buttonBackground;  // not shown by the panel
    std::function<void()> action;
    float opacity = 1;         // what the button's picture fades to when the dialog animates in
    bool useLoading = false;   // a press shows this button's loading indicator and locks them all
    SFX sound = SFX::Click;
};

}  // namespace pb
