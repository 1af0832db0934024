// The one-line text input of a question dialog.
#pragma once

#include <functional>
#include <string>

namespace pb {

struct EventInputDetails {
    std::string placeholder;
    std::function<void(const std::string&)> onChange;
    float opacity = 1;
};

// A slider of a dialog; the panel has none.
struct EventSliderDetails {};

}  // namespace pb
