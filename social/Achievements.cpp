/*
 * Turns saved progress into one-time unlocks. Now gathers the counts into a Progress, and a fixed
 * table of milestones pairs each shown text with a test on those counts. Update runs the tests and
 * saves a 1 for each milestone newly reached, while IsUnlocked and UnlockedIds read only those
 * saved entries. A stored unlock therefore holds even when its test would no longer pass.
 */
#include "social/Achievements.h"

#include "community/CloudInitializer.h"
#include "level/World.h"
#include "progress/GameDataManagement.h"

namespace pb {

namespace {

// The id is part of the saved key, so changing a milestone's id loses sight of unlocks already
// stored under the old one.
std::string EntryOf(const std::string& id) { return "Achievement " + id; }

struct Progress {
    int levelsWon = 0;  // built-in levels won
    int gems = 0;       // levels won within their best move count, built-in and community
    int communityWon = 0;
    int catalogue = 0;
    bool published = false;
};

Progress Now() {
    Progress p;
    for (const LevelInfo& level : World::Levels()) {
        if (GameDataManagement::IsLevelNormalModeComplete(level)) ++p.levelsWon;
        if (GameDataManagement::IsLevelChallengeModeComplete(level)) ++p.gems;
    }
    p.catalogue = int(World::Levels().size());
    p.communityWon = GameDataManagement::GetCommunityLevelsCompleted();
    // Community gems join the built-in ones here, whereas community wins stay in their own field
    // because the catalogue milestones must count built-in levels alone.
    p.gems += GameDataManagement::GetCommunityLevelsCompletedWithGems();
    // The own list is read only once its fetch has filled it.
    p.published = CloudInitializer::myLevelsFetched && !CloudInitializer::myLevels.empty();
    return p;
}

struct Milestone {
    Achievement shown;
    bool (*reached)(const Progress&);
};

// Doubling the wins avoids rounding in the half-way test: of 25 levels, 12 wins give 24 and fail,
// 13 give 26 and pass. The catalogue > 0 checks keep an empty catalogue from passing as 0 >= 0.
const std::vector<Milestone>& Milestones() {
    static const std::vector<Milestone> milestones = {
        {{"first-win", "First Push", "Win your first level."},
         [](const Progress& p) { return p.levelsWon + p.communityWon >= 1; }},
        {{"first-gem", "Gem Finder", "Win a level within its best count."},
         [](const Progress& p) { return p.gems >= 1; }},
        {{"ten-wins", "On a Roll", "Win ten levels."}, [](const Progress& p) { return p.levelsWon + p.communityWon >= 10; }},
        {{"ten-gems", "Gem Collector", "Collect ten gems."}, [](const Progress& p) { return p.gems >= 10; }},
        {{"half-catalogue", "Halfway There", "Win half of the built-in levels."},
         [](const Progress& p) { return p.catalogue > 0 && p.levelsWon * 2 >= p.catalogue; }},
        {{"whole-catalogue", "Pushball Master", "Win every built-in level."},
         [](const Progress& p) { return p.catalogue > 0 && p.levelsWon >= p.catalogue; }},
        {{"first-community", "Explorer", "Win a level another player made."},
         [](const Progress& p) { return p.communityWon >= 1; }},
        {{"first-publish", "Level Maker", "Publish a level of your own."}, [](const Progress& p) { return p.published; }},
    };
    return milestones;
}

}  // namespace

const std::vector<Achievement>& Achievements::All() {
    static const std::vector<Achievement> all = [] {
        std::vector<Achievement> shown;
        for (const Milestone& m : Milestones()) shown.push_back(m.shown);
        return shown;
    }();
    return all;
}

bool Achievements::IsUnlocked(const std::string& id) { return GameDataManagement::LoadInt(EntryOf(id)) == 1; }

std::vector<std::string> Achievements::UnlockedIds() {
    std::vector<std::string> ids;
    for (const Achievement& a : All())
        if (IsUnlocked(a.id)) ids.push_back(a.id);
    return ids;
}

// The progress is read once, before the loop. Milestones already stored are skipped, so each is
// reported by the call that unlocks it and not by later ones.
std::vector<Achievement> Achievements::Update() {
    Progress p = Now();
    std::vector<Achievement> fresh;
    for (const Milestone& m : Milestones()) {
        if (IsUnlocked(m.shown.id) || !m.reached(p)) continue;
        GameDataManagement::SaveInt(EntryOf(m.shown.id), 1);
        fresh.push_back(m.shown);
    }
    return fresh;
}

}  // namespace pb
