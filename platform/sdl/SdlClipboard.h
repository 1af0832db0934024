// The system clipboard through SDL (the X selection on desktop Linux, the system's own on
// phones). Needs the window's video subsystem, so it lives with the window.
#pragma once

#include "platform/Clipboard.h"

namespace pb {

class SdlClipboard : public Clipboard {
public:
    std::optional<std::string> GetText() override;
    bool SetText(const std::string& text) override;
};

}  // namespace pb
