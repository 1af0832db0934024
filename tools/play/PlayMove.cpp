/*
 * Parses one step written as "undo", "tap:R,C", "destroy:R,C" or "R,C:DIRECTION"; "2,3:left" drags
 * the ball on row 2, column 3 to the left. Matching is exact, without trimming or case folding,
 * and a malformed step gives nullopt. Positions are checked against the board size alone, so
 * whether a ball is there is for the player to find out.
 */
#include "tools/play/PlayMove.h"

#include <charconv>

namespace pb::play {

namespace {

constexpr int BOARD_SIZE = 8;

// Needs the whole text to be a number: "07" gives 7, while "3x", "-1" and "8" are refused. out may
// have been written even then.
bool ParseIndex(std::string_view text, int& out) {
    if (text.empty() || text.size() > 2) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= 0 && out < BOARD_SIZE;
}

// "R,C"
bool ParseCell(std::string_view text, int& row, int& col) {
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    return ParseIndex(text.substr(0, comma), row) && ParseIndex(text.substr(comma + 1), col);
}

// Compares with DirectionName, so both ways share one spelling; "other" is not tried and cannot be
// parsed.
std::optional<Direction> ParseDirection(std::string_view text) {
    for (Direction d : {Direction::Right, Direction::Up, Direction::Left, Direction::Down})
        if (text == DirectionName(d)) return d;
    return std::nullopt;
}

}  // namespace

const char* DirectionName(Direction direction) {
    switch (direction) {
        case Direction::Right: return "right";
        case Direction::Up: return "up";
        case Direction::Left: return "left";
        case Direction::Down: return "down";
        default: return "other";
    }
}

std::optional<PlayMove> PlayMove::Parse(std::string_view text) {
    PlayMove move;
    move.text = std::string(text);
    if (text == "undo") {
        move.kind = Kind::Undo;
        return move;
    }
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view head = text.substr(0, colon), tail = text.substr(colon + 1);
    if (head == "tap" || head == "destroy") {
        move.kind = head == "tap" ? Kind::Tap : Kind::Destroy;
        if (!ParseCell(tail, move.row, move.col)) return std::nullopt;
        return move;
    }
    auto direction = ParseDirection(tail);
    if (!direction || !ParseCell(head, move.row, move.col)) return std::nullopt;
    move.kind = Kind::Drag;
    move.direction = *direction;
    return move;
}

}  // namespace pb::play
