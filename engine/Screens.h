// Screens: a name and a layout function that creates the screen's objects. Loading a screen
// unloads the current one (every object not kept is destroyed, its routines end) and runs the
// new layout at the end of a frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pb {

using ScreenLayout = std::function<void()>;

class Screens {
public:
    static void Register(const std::string& name, ScreenLayout layout);
    // Takes the screen off the registry: loads of it are refused from then on.
    static void Unregister(const std::string& name);
    static bool Exists(const std::string& name);
    static const ScreenLayout* Find(const std::string& name);
};

// A screen loading in the background. Progress climbs to 0.9 while loading and stops there
// until activation is allowed; activation brings it to 1 and isDone.
class ScreenLoad {
public:
    std::string screen;
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::vector<std::function<void()>> completed;  // run once, after the new screen's layout
    int framesLoading = 0;
};

}  // namespace pb
