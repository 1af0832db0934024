// The program: picks the backends (the SDL window, or headless), registers the screens, opens
// the first one and runs frames until the window closes or the asked-for frames are done.
#pragma once

#include "app/AppOptions.h"

namespace pb {

int RunApp(const AppOptions& options);

}  // namespace pb
