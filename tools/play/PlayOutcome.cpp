// The two printed forms of a played level's outcome.
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/play/LevelPlayer.h"

namespace pb::play {

// Keys come out in the order they are assigned, since ordered_json keeps insertion order, and
// dump() without an indent puts everything on one line.
std::string ToJson(const PlayOutcome& outcome) {
    nlohmann::ordered_json out;
    out["moves"] = outcome.moves;
    out["won"] = outcome.won;
    out["score"] = outcome.score;
    // Set as an array up front, so that a level with no balls prints [] and not null.
    out["balls"] = nlohmann::ordered_json::array();
    for (const BallOnBoard& ball : outcome.balls) {
        nlohmann::ordered_json entry;
        entry["colour"] = ball.colour;
        // The key is absent for other colours, so a reader of the JSON has to treat it as
        // optional.
        if (ball.colour == "red" || ball.colour == "blue") entry["symbol"] = ball.symbol;
        entry["row"] = ball.row;
        entry["col"] = ball.col;
        out["balls"].push_back(entry);
    }
    out["directions"] = nlohmann::ordered_json::array();
    for (const DirectionOnBoard& cell : outcome.directions)
        out["directions"].push_back({{"row", cell.row}, {"col", cell.col}, {"direction", DirectionName(cell.direction)}});
    return out.dump();
}

// A summary line, then the board: "." an empty place, W and B white and black balls, R and U
// red and blue balls followed by their symbol; a directional cell without a ball shows its
// arrow (> ^ < v).
std::string ToText(const PlayOutcome& outcome) {
    std::ostringstream text;
    text << (outcome.won ? "won" : "not won") << " after " << outcome.moves << (outcome.moves == 1 ? " move" : " moves");
    if (outcome.won) text << ", score " << outcome.score;
    text << "\n";
    // Places are two characters wide, which keeps the eight columns in line.
    std::string board[8][8];
    for (auto& row : board)
        for (auto& place : row) place = " .";
    auto inside = [](int r, int c) { return r >= 0 && r < 8 && c >= 0 && c < 8; };
    for (const DirectionOnBoard& cell : outcome.directions) {
        static const char* arrows[] = {" >", " ^", " <", " v", " ?"};
        // The enum's value is the index, so the arrows have to stay in the order of Direction's
        // values.
        if (inside(cell.row, cell.col)) board[cell.row][cell.col] = arrows[int(cell.direction)];
    }
    // This loop has to follow the one for the arrows, because it overwrites the arrow where a ball
    // lies on a directional cell.
    for (const BallOnBoard& ball : outcome.balls) {
        std::string mark = ball.colour == "white" ? " W" : ball.colour == "black" ? " B" : ball.colour == "red" ? "R" : "U";
        // A one-character mark is a coloured ball still waiting for its symbol: red with symbol 3
        // becomes "R3".
        if (mark.size() == 1) mark += std::to_string(ball.symbol);
        if (inside(ball.row, ball.col)) board[ball.row][ball.col] = mark;
    }
    for (auto& row : board) {
        for (auto& place : row) text << place;
        text << "\n";
    }
    // The list also names balls outside the 8 by 8 board, which the drawing leaves out.
    for (const BallOnBoard& ball : outcome.balls) {
        text << ball.colour << " ball";
        if (ball.symbol >= 0) text << " (symbol " << ball.symbol << ")";
        text << " at row " << ball.row << ", column " << ball.col << "\n";
    }
    for (const DirectionOnBoard& cell : outcome.directions)
        text << "directional cell at row " << cell.row << ", column " << cell.col << " points "
             << DirectionName(cell.direction) << "\n";
    return text.str();
}

}  // namespace pb::play
