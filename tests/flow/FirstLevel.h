// The first catalogue level as the end-to-end tests plan it: its fewest-moves solution, and
// where each of its cells lies on the play screen.
#pragma once

#include <string>

#include "app/Screens.h"
#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "level/RunTimeValues.h"
#include "level/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "rules/Solver.h"
#include "services/AdsSettings.h"
#include "services/HouseAdverts.h"

namespace pb::test {

// The first catalogue level, its fewest-moves solution, and where each of its cells lies on the
// play screen named: the real screen, headless at the window's size, opened after "Levels" with
// the banner advert ready, as it is by the time a player has chosen a level (on "02 Gameplay"
// the top bar makes room for it, and the board sits between the two).
struct FirstLevel {
    LevelInfo level;
    rules::SolveResult solution;
    Vec2 cells[LEVEL_ROWS][LEVEL_COLUMNS];
};

inline FirstLevel PlanFirstLevel(const std::string& screenName = ScreenNames::GAMEPLAY) {
    FirstLevel plan;
    HeadlessPlatform platform;
    auto store = InstallPreferenceStore(*platform.files);
    HouseAdverts adverts({"video", "rewardedVideo", "banner"}, HouseAdverts::Timing{0.2f, 1.f, 2.f});
    Platform().adverts = &adverts;
    AdsSettings::Unload();
    RunTimeValues::Reset();
    {
        Engine engine;
        RegisterScreens();
        engine.LoadScreenNow("Levels");
        engine.RunSeconds(0.5);
        engine.LoadScreenNow(screenName);
        engine.RunSeconds(2);
        plan.level = World::Levels().at(0);
        plan.solution = rules::Solve(plan.level.data);
        auto& grids = LevelBuilder::Instance->levelGrids;
        for (int r = 0; r < LEVEL_ROWS; ++r)
            for (int c = 0; c < LEVEL_COLUMNS; ++c)
                if (r < int(grids.size()) && c < int(grids[r].size()))
                    if (Grid* cell = grids[r][c].get())
                        plan.cells[r][c] = Camera::main()->WorldToScreen(cell->gameObject()->Position()) - Vec2{320, 480};
    }
    AdsSettings::Unload();
    Platform().adverts = nullptr;
    World::Unload();
    return plan;
}

}  // namespace pb::test
