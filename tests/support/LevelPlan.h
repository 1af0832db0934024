// A level as the end-to-end tests plan it: its fewest-moves solution, and where each of its
// cells lies on the play screen, read from the real screen headless.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Screens.h"
#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "level/LevelInfo.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "level/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "rules/Solver.h"
#include "services/AdsSettings.h"
#include "services/HouseAdverts.h"

namespace pb::test {

struct LevelPlan {
    LevelInfo level;
    rules::SolveResult solution;
    Vec2 cells[LEVEL_ROWS][LEVEL_COLUMNS];  // design units, origin at the centre, y up
};

// Plans the first catalogue level, or the community level `community`, on the play screen named:
// the real screen, headless at the window's size, opened after "Levels" with the banner advert
// ready, as it is by the time a player has chosen a level (on "02 Gameplay" the top bar makes
// room for it, and the board sits between the two). A community level is played as the
// community screen hands it over: the one level of the shared list, with the community flag set.
inline LevelPlan PlanLevel(const std::string& screenName = ScreenNames::GAMEPLAY,
                           const std::optional<LevelInfo>& community = std::nullopt) {
    LevelPlan plan;
    HeadlessPlatform platform;
    auto store = InstallPreferenceStore(*platform.files);
    HouseAdverts adverts({"video", "rewardedVideo", "banner"}, HouseAdverts::Timing{0.2f, 1.f, 2.f});
    Platform().adverts = &adverts;
    AdsSettings::Unload();
    RunTimeValues::Reset();
    std::vector<LevelInfo> shown;
    {
        Engine engine;
        RegisterScreens();
        engine.LoadScreenNow("Levels");
        engine.RunSeconds(0.5);
        if (community) {
            shown = {*community};
            SharedLevelList::Game().levels = &shown;
            SharedLevelIndex::Game().Value = 0;
            RunTimeValues::isCommunityLevels = true;
            RunTimeValues::currentLevel = 0;
        }
        engine.LoadScreenNow(screenName);
        engine.RunSeconds(2);
        plan.level = community ? *community : World::Levels().at(0);
        plan.solution = rules::Solve(plan.level.data);
        auto& grids = LevelBuilder::Instance->levelGrids;
        for (int r = 0; r < LEVEL_ROWS; ++r)
            for (int c = 0; c < LEVEL_COLUMNS; ++c)
                if (r < int(grids.size()) && c < int(grids[r].size()))
                    if (Grid* cell = grids[r][c].get())
                        plan.cells[r][c] = Camera::main()->WorldToScreen(cell->gameObject()->Position()) - Vec2{320, 480};
    }
    SharedLevelList::Game().levels = nullptr;
    RunTimeValues::Reset();
    AdsSettings::Unload();
    Platform().adverts = nullptr;
    World::Unload();
    return plan;
}

}  // namespace pb::test
