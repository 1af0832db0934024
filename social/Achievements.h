// The achievements: milestones the game keeps on the device, each unlocked for good the first
// time the saved progress shows it (an enciphered entry "Achievement <id>" in the saved data).
#pragma once

#include <string>
#include <vector>

namespace pb {

struct Achievement {
    const char* id;
    const char* title;
    const char* description;
};

class Achievements {
public:
    Achievements() = delete;

    static const std::vector<Achievement>& All();
    static bool IsUnlocked(const std::string& id);
    static std::vector<std::string> UnlockedIds();
    // Looks at the progress now and unlocks what it shows; answers those unlocked just now.
    static std::vector<Achievement> Update();
};

}  // namespace pb
