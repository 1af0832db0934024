// Links opened the way the desktop (or the phone) opens them, through SDL.
#pragma once

#include "platform/Links.h"

namespace pb {

class SdlLinks : public LinkOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace pb
