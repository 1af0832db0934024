// Plays a level on the headless engine with the game's own components, driven the way a
// player drives it: pointer presses, drags and releases through the headless input, the space
// bar for undo. `pushball-tool play` is a thin front on this; the random-board test of the
// board and the replay of the catalogue's solutions play through it too.
//
//     pb::play::LevelPlayer player(level);          // a fresh temporary data folder
//     for (auto& step : steps)
//         if (auto error = player.Play(*pb::play::PlayMove::Parse(step))) ...;
//     pb::play::PlayOutcome outcome = player.Outcome();
//
// After each step the engine runs until input is accepted again and nothing on the board
// moves. One LevelPlayer at a time: it owns the engine and the platform while it lives.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/Direction.h"
#include "tools/play/PlayMove.h"

namespace pb {
class LevelInfo;
}

namespace pb::play {

struct PlayScreen;

struct BallOnBoard {
    std::string colour;  // "white", "black", "red", "blue"
    int symbol = -1;     // red and blue only: 0 circle, 1 square, 2 star, 3 triangle
    int row = 0;
    int col = 0;
};

struct DirectionOnBoard {
    int row = 0;
    int col = 0;
    Direction direction = Direction::Right;
};

struct PlayOutcome {
    int moves = 0;
    bool won = false;
    int score = 0;                             // the controller's final score, 0 before a win
    std::vector<BallOnBoard> balls;            // by row, then column
    std::vector<DirectionOnBoard> directions;  // every directional and rotatable cell, same order
};

class LevelPlayer {
public:
    // Builds the play screen for the level. An empty data folder means a fresh temporary one,
    // removed again when the player goes.
    explicit LevelPlayer(const LevelInfo& level, std::filesystem::path dataDir = {});
    ~LevelPlayer();
    LevelPlayer(const LevelPlayer&) = delete;
    LevelPlayer& operator=(const LevelPlayer&) = delete;

    // Plays one step and waits for the board to come to rest. The answer is an error message
    // when the step names a position without a ball (for a tap: without a cell), or when the
    // board does not come to rest; the board is then left as it was.
    std::optional<std::string> Play(const PlayMove& move);

    PlayOutcome Outcome() const;
    // The play screen being played, for tests that look at what it shows.
    const PlayScreen& Screen() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One JSON object: {"moves", "won", "score", "balls": [...], "directions": [...]}.
std::string ToJson(const PlayOutcome& outcome);
// The same for people: a summary line, the board drawn as text, and the lists.
std::string ToText(const PlayOutcome& outcome);

}  // namespace pb::play
