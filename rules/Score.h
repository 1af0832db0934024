// What a win scores: 20000 for a win in exactly the level's best move count, each move above it
// costing 1000 and each below it adding 1000, kept within 1 to 99999. The play screen scores a
// win with it, the leaderboard adds a player's best wins up with it, and the community server
// works out from it the most a catalogue can give.
#pragma once

#include <algorithm>
#include <cstdint>

namespace pb::rules {

inline constexpr int PAR_SCORE = 20000;
inline constexpr int MOVE_SCORE = 1000;
inline constexpr int LOWEST_SCORE = 1;
inline constexpr int HIGHEST_SCORE = 99999;

// Worked out wide, so that no move count can wrap round.
constexpr int ScoreForWin(int64_t moves, int64_t bestMoves) {
    int64_t score = PAR_SCORE - MOVE_SCORE * (moves - bestMoves);
    return int(std::clamp<int64_t>(score, LOWEST_SCORE, HIGHEST_SCORE));
}

// The most one level can score: a win takes at least one move. (A par is the solver's fewest
// moves for the catalogue, but the black-ball destroyer can open shorter ways than the board's
// rules alone allow, so the bound does not lean on it.)
constexpr int HighestScoreForLevel(int64_t bestMoves) { return ScoreForWin(1, bestMoves); }

}  // namespace pb::rules
