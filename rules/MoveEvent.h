// What happened during a move, in the order it happened, for a view to replay with its own
// timings. The board plays a move in parts: the push made at once (wave 0), then the carries,
// wave by wave, each wave being what the directional cells do with the balls they find new at
// one physics step, a short wait after it. A red or blue ball's twin moves once the board has
// come to rest; its part starts at the first TwinMoved event and counts its waves afresh.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/BoardLayout.h"

namespace pb::rules {

enum class Happened : uint8_t {
    // One ball moved one cell. A push of a run of k balls is k of these, the front ball's
    // first (the order the rules move them), each with its place in the run as `rank`.
    Pushed,       // the run the player's ball shoved
    Carried,      // the run a directional cell pushed on, from the ball that arrived on it
    Retriggered,  // the run a directional cell pushed into the cell a push vacated
    TwinMoved,    // the run the twin of the player's red or blue ball shoved
    // A directional cell found a ball it did not hold at the physics step before: it waits a
    // moment and then carries the ball on, if the ball can go.
    Arrived,
    // A directional cell did not push a ball it had already pushed in this move (the bound
    // that ends a ride round a closed loop of these cells).
    Stopped,
    Turned,     // a rotatable cell turned; `dir` is its new direction
    Destroyed,  // the destroyer took the ball from `from`
    Won         // the move left every goal holding a ball that is not black
};

struct MoveEvent {
    Happened what = Happened::Pushed;
    int8_t ball = int8_t(NO_BALL);  // the ball that moved, arrived, was stopped or destroyed
    int8_t from = int8_t(NO_CELL);  // a moving ball's cells
    int8_t to = int8_t(NO_CELL);
    int8_t cell = int8_t(NO_CELL);  // the directional cell that carried, arrived, stopped or turned
    Dir dir = Right;                // the way a ball moved; for Turned, where the cell now points
    uint8_t rank = 0;               // a moving ball's place in its run: 1 the ball that pushes
    uint16_t wave = 0;              // 0: at once; w: after the w-th physics step of its part

    bool IsMove() const { return what <= Happened::TwinMoved; }
    bool operator==(const MoveEvent&) const = default;
};

using MoveLog = std::vector<MoveEvent>;

// "pushed", "carried", ...
const char* HappenedName(Happened what);
// One readable line, for test messages and tools: "wave 1 carried ball 2 0,1 -> 0,2 rank 1 by 0,1".
std::string Describe(const MoveEvent& event);

}  // namespace pb::rules
