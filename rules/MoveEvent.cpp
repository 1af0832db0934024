/*
 * Turns move events into one line of text each. Describe builds the line from left to right and
 * adds a part only when the event's kind or a set field calls for it.
 */
#include "rules/MoveEvent.h"

namespace pb::rules {

const char* HappenedName(Happened what) {
    switch (what) {
        case Happened::Pushed: return "pushed";
        case Happened::Carried: return "carried";
        case Happened::Retriggered: return "re-triggered";
        case Happened::TwinMoved: return "twin moved";
        case Happened::Arrived: return "arrived";
        case Happened::Stopped: return "stopped";
        case Happened::Turned: return "turned";
        case Happened::Destroyed: return "destroyed";
        case Happened::Won: return "won";
    }
    // Reached only by a value that matches no enumerator.
    return "?";
}

namespace {
std::string Place(int cell) {
    // NO_CELL and GONE are both negative and print as "-"; cell 10 prints as "1,2".
    if (!OnBoard(cell)) return "-";
    return std::to_string(BoardLayout::Row(cell)) + "," + std::to_string(BoardLayout::Column(cell));
}
}  // namespace

std::string Describe(const MoveEvent& e) {
    std::string line = "wave " + std::to_string(e.wave) + " " + HappenedName(e.what);
    if (e.ball != NO_BALL) line += " ball " + std::to_string(e.ball);
    if (e.IsMove()) line += " " + Place(e.from) + " -> " + Place(e.to) + " rank " + std::to_string(e.rank);
    if (e.what == Happened::Destroyed) line += " from " + Place(e.from);
    // A move names the cell that pushed the run with "by"; other events happen "at" their cell, as
    // in "arrived ball 2 at 0,1".
    if (e.cell != NO_CELL) line += std::string(e.IsMove() ? " by " : " at ") + Place(e.cell);
    if (e.what == Happened::Turned) line += std::string(" to ") + DirName(e.dir);
    return line;
}

}  // namespace pb::rules
