// The level editor in the real window, driven as a player drives it: where its pieces are, and
// the steps every road through it takes (open it from "Levels", try the level and win it, name
// it and publish it).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

// Last: it brings Xlib, whose macros clash with names in other headers.
#include "tests/support/GameWindow.h"

namespace pb::test::editor {

// Where the editor puts things, in design units: cell [row, column], and the tools in the
// palette's order (empty space, cell, goal, arrow, turning arrow, no ball, white, black, red,
// blue).
inline Vec2 Cell(int row, int column) { return {-280.f + 80 * column, 320.f - 80 * row}; }
inline Vec2 Tool(int index) { return {64 * (index - 4.5f), -318}; }
constexpr int CELL_TOOL = 1, GOAL_TOOL = 2, WHITE_TOOL = 6, BLUE_TOOL = 9;
// "Create" on "Levels"; the editor's back button, try, save and library buttons.
constexpr Vec2 CREATE{-118, 350};
constexpr Vec2 BACK{-262, 420}, TRY{212, -440}, SAVE{26, -440}, LEVELS_MODE{-126, -440};
// Where a button's own colour shows, beside its title.
constexpr Vec2 CREATE_COLOUR{-200, 350}, TRY_COLOUR{280, -456};
// The completion dialog's name field and first button (publish, then the outcome's OK).
constexpr Vec2 NAME_FIELD{0, 0}, FIRST_BUTTON{0, -70};

// From "Levels", "Create" opens the editor on a new level.
inline ::testing::AssertionResult OpenTheEditor(GameWindow& game) {
    if (!game.WaitForSettledPixels(CREATE_COLOUR, Orange))
        return ::testing::AssertionFailure() << "no Create button on \"Levels\": " << Show(game.At(CREATE_COLOUR));
    int opened = game.Count("Level editor: editing");
    game.Tap(CREATE);
    if (!game.WaitFor([&] { return game.Count("Level editor: editing") > opened; }))
        return ::testing::AssertionFailure() << "Create did not open the editor";
    if (!game.WaitForSettledPixels(TRY_COLOUR, Green)) return ::testing::AssertionFailure() << "no Try button";
    return ::testing::AssertionSuccess();
}

// A drag of the ball on [row, column] one cell to the right, again if a busy machine missed it.
inline bool PushRight(GameWindow& game, int row, int column) {
    using namespace std::chrono_literals;
    int picked = game.Count(" was hit.");
    for (int attempt = 0; attempt < 3 && game.Count(" was hit.") == picked; ++attempt) {
        game.Drag(Cell(row, column), {110, 0});
        game.WaitFor([&] { return game.Count(" was hit.") > picked; }, 3s);
    }
    return game.Count(" was hit.") > picked;
}

// Tries the level on the board and wins it by pushing the balls on the cells `pushes` (row,
// column) one cell to the right, in turn; the completion dialog opens. `wins`: the clears in
// the editor the log holds once this one is in.
inline ::testing::AssertionResult TryAndWin(GameWindow& game, const std::vector<std::pair<int, int>>& pushes, int wins) {
    using namespace std::chrono_literals;
    auto failed = [&](const std::string& what) {
        game.Keep("editor-failed-trial.png");
        return ::testing::AssertionFailure() << what;
    };
    int trials = game.Count("INCREMENT THE NUMBER OF PLAYS HERE");
    game.Tap(TRY);
    if (!game.WaitFor([&] { return game.Count("INCREMENT THE NUMBER OF PLAYS HERE") > trials; })) return failed("no trial");
    auto [firstRow, firstColumn] = pushes.front();
    if (!game.WaitForPixels(Cell(firstRow, firstColumn), Light)) return failed("no ball on the trial board");
    for (size_t i = 0; i < pushes.size(); ++i) {
        auto [row, column] = pushes[i];
        if (!PushRight(game, row, column)) return failed("push " + std::to_string(i + 1) + " was not taken");
        if (i + 1 == pushes.size()) break;
        // The ball has left: its old cell shows the floor again before the next push.
        if (!game.WaitFor([&, row = row, column = column] { return !Light(game.At(Cell(row, column), 2)); }, 5s))
            return failed("the ball did not move");
        if (i == 0) game.Keep("editor-trial.png");
    }
    int moves = int(pushes.size());
    std::string cleared = "Level cleared in the editor in " + std::to_string(moves) + (moves == 1 ? " move" : " moves");
    if (!game.WaitFor([&] { return game.Count(cleared) >= wins; })) return failed("the level was not cleared");
    // The dialog's buttons fade in last.
    if (!game.WaitForPixels(FIRST_BUTTON + Vec2{-120, 0}, Orange)) return failed("no completion dialog");
    return ::testing::AssertionSuccess();
}

// On the completion dialog: names the level `title` and publishes it once the fewest moves are
// found; returns once the outcome is shown, with it. `nth`: which completion dialog and publish
// of the program's run this is.
inline ::testing::AssertionResult NameAndPublish(GameWindow& game, const std::string& title, int nth,
                                                 std::string* outcome) {
    using namespace std::chrono_literals;
    game.Tap(NAME_FIELD);
    game.Type(title);
    if (!game.WaitFor([&] { return game.Count("Fewest moves of the level: ") >= nth; }))
        return ::testing::AssertionFailure() << "the fewest moves were not searched";
    game.Keep("editor-publish-dialog.png");
    game.Tap(FIRST_BUTTON);
    if (!game.WaitFor([&] { return game.Count("Publish ended: ") >= nth; }, 40s))
        return ::testing::AssertionFailure() << "the publish never ended";
    *outcome = game.After("Publish ended: ");
    return ::testing::AssertionSuccess();
}

}  // namespace pb::test::editor
