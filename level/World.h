// The catalogue of built-in levels: at most 100 records in feed order; a level's position here
// is its index everywhere in the game. A long-lived single object: it reads the enciphered local
// copy "Levels.xml" (or the shipped resource "Levels" on the first run) and refreshes once per
// run from the online feed (setting "levels_feed_url") without holding up a frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "level/LevelInfo.h"

namespace pb {

class World : public Component<World> {
public:
    static constexpr int MAXIMUM_LEVELS = 100;

    static World* Instance;
    static std::vector<LevelInfo> levels;

    // The catalogue; on first use with no list yet it fills it from the local catalogue and,
    // when Instance exists, starts the online refresh.
    static std::vector<LevelInfo>& Levels();
    // The first record with this title, if any.
    static std::optional<LevelInfo> FindLevel(const std::string& title);
    // The index of the first record with this checksum, or -1.
    static int FindLevelID(const LevelInfo& info);
    static int FindLevelID(const std::string& checksum);

    // Drops the list, so the next use of Levels() reads the local catalogue again.
    static void Unload();

    void Awake() override;
    void OnDestroy() override;

private:
    static bool loaded_;
    static std::string GetLocalLevels();
    // Parses a feed into `into` (appending), then saves it locally when its stamp is new.
    // Throws on a malformed feed or a record that does not parse, saving nothing.
    static void LoadLevels(const std::string& text, std::vector<LevelInfo>& into);
    static void SaveLevelsLocally(const std::string& text);
    static void LoadLocalCatalogue();
    // The online refresh.
    Routine LoadLevels();
};

}  // namespace pb
