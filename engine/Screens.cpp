/*
 * Keeps screen layouts by name in one map shared by the static methods and built on first use.
 */
#include "engine/Screens.h"

#include <map>

namespace pb {
namespace {
std::map<std::string, ScreenLayout>& Registry() {
    static std::map<std::string, ScreenLayout> registry;
    return registry;
}
}  // namespace

// A layout already held under this name is replaced.
void Screens::Register(const std::string& name, ScreenLayout layout) { Registry()[name] = std::move(layout); }

void Screens::Unregister(const std::string& name) { Registry().erase(name); }

bool Screens::Exists(const std::string& name) { return Registry().count(name) > 0; }

const ScreenLayout* Screens::Find(const std::string& name) {
    auto it = Registry().find(name);
    // The pointer leads into the map and holds until that name is erased.
    return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace pb
