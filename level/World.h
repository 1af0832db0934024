// The catalogue of built-in levels: at most 100 records in feed order; a level's position here
// is its index everywhere in the game. A long-lived single object: it reads the enciphered local
// copy "Levels.xml" (or the shipped resource "Levels" on the first run, and when the local copy
// is damaged: that one is moved aside to "Levels.xml.damaged") and refreshes once per run from
// the online feed (setting "levels_feed_url") without holding up a frame.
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
    // "Levels.xml" holds a feed that reads, saved under the stored stamp.
    static bool localCopySound_;
    // The local file's feed text; throws when it cannot be read or deciphered.
    static std::string GetLocalLevels();
    // The shipped resource's feed text; throws when it is missing or does not decipher.
    static std::string GetShippedLevels();
    // Parses a feed into `into` (appending) and answers its stamp. Throws on a malformed feed
    // or a record that does not parse.
    static std::string LoadLevels(const std::string& text, std::vector<LevelInfo>& into);
    // Saves a feed that read to the end as the local copy when its stamp is new or the local
    // copy is missing or damaged; a save that fails is logged and changes nothing else.
    static void KeepLocally(const std::string& text, const std::string& stamp);
    static void SaveLevelsLocally(const std::string& text);
    static void SetAsideDamagedCopy(const std::string& problem);
    static void LoadLocalCatalogue();
    // The online refresh.
    Routine LoadLevels();
};

}  // namespace pb
