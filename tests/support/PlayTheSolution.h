// A planned level played in the real window as a player plays it: taps and drags on the balls.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/LevelPlan.h"
// Last: it brings Xlib, whose macros clash with names in other headers.
#include "tests/support/GameWindow.h"

namespace pb::test {

// Plays the planned solution; on a fatal failure the caller's HasFatalFailure() is true.
inline void PlayTheSolution(GameWindow& game, const LevelPlan& plan) {
    using namespace std::chrono_literals;
    for (const auto& step : plan.solution.solution) {
        Vec2 at = plan.cells[step.row][step.column];
        if (step.kind == rules::Step::Tap) {
            game.Tap(at);
        } else {
            // A busy machine may miss a drag: the game says which ball it picked, so a drag it
            // did not take is made again.
            static const Vec2 by[] = {{110, 0}, {0, 110}, {-110, 0}, {0, -110}};
            int picked = game.Count(" was hit.");
            for (int attempt = 0; attempt < 3 && game.Count(" was hit.") == picked; ++attempt) {
                game.Drag(at, by[step.dir]);
                game.WaitFor([&] { return game.Count(" was hit.") > picked; }, 3s);
            }
            ASSERT_GT(game.Count(" was hit."), picked) << "the game took no drag at " << step.ToString();
        }
        std::this_thread::sleep_for(1000ms);
    }
}

}  // namespace pb::test
