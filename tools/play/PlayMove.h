// One step of a scripted game, as `pushball-tool play` and the solver's replay write it:
//
//     R,C:DIR     drag the ball on row R, column C 80 world units towards DIR
//                 (right, up, left or down) and let go
//     tap:R,C     tap the cell on row R, column C (turns a rotatable cell)
//     undo        press the space bar (spends one of the player's undos; with none left,
//                 nothing happens)
//     destroy:R,C switch the black-ball destroyer on, then touch the ball on row R, column C
//
// Rows and columns count from 0, row 0 at the top.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "level/Direction.h"

namespace pb::play {

struct PlayMove {
    enum class Kind { Drag, Tap, Undo, Destroy };
    Kind kind = Kind::Undo;
    int row = 0;
    int col = 0;
    Direction direction = Direction::Other;  // Drag only
    std::string text;                        // the step as written, for messages

    // Nothing when the text is not one of the forms above (or a row or column is not 0 to 7).
    static std::optional<PlayMove> Parse(std::string_view text);
};

// "right", "up", "left", "down"; "other" for anything else.
const char* DirectionName(Direction direction);

}  // namespace pb::play
