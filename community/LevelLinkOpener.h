// Opens the community level a shared link names (a page at /level/<checksum>, or
// pushball --shared-level CHECKSUM): reads it from the cloud store while the splash runs and, once the
// start screen is up, plays it as the community screen's play button would: one play counted,
// the level on "02 Gameplay" from a list of its own, its result kept as a community result.
// A link whose level cannot be read leaves the player on the start screen with a dialog that
// says so.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "level/LevelInfo.h"

namespace pb {

class LevelLinkOpener : public Component<LevelLinkOpener> {
public:
    // --- set when made ---
    std::string checksum;

    // The linked level: the list in use while it is played.
    static std::vector<LevelInfo> linkedLevel;

    static constexpr const char* NOT_FOUND_TEXT = "The shared level could not be found.";
    static constexpr const char* NOT_LOADED_TEXT = "The shared level could not be loaded.\nPlease try again later.";

    void Awake() override;
    void Start() override;

private:
    Routine Open();
    void ShowProblem(const char* text);
};

}  // namespace pb
