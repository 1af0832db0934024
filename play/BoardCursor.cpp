#include "play/BoardCursor.h"

#include <cmath>
#include <cstdlib>

#include "board/BallScript.h"
#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/KeyboardFocus.h"
#include "engine/Time.h"
#include "play/GameController.h"

namespace pb {
namespace {

using rules::BoardLayout;

bool Playable(const BallScript* ball) {
    const std::string& tag = ball->gameObject()->tag;
    return tag == "WhiteBall" || tag == "RedBall" || tag == "BlueBall";
}

// The arrow pressed this frame, and whether Shift was held as it went down.
std::pair<Direction, bool> PressedArrow() {
    const std::pair<Key, Direction> arrows[] = {
        {Key::Right, Direction::Right}, {Key::Left, Direction::Left}, {Key::Up, Direction::Up}, {Key::Down, Direction::Down}};
    for (auto [key, direction] : arrows)
        if (Input::GetKeyDown(key)) return {direction, Input::GetKeyDownWithShift(key)};
    return {Direction::Other, false};
}

}  // namespace

BallScript* BoardCursor::BallOn(const LevelBuilder& board, int cell) const {
    Grid* grid = board.CellView(cell);
    return grid ? grid->ball.get() : nullptr;
}

// Where the hand starts: on the ball the controller holds, else on the first ball that can be
// moved, else on the first cell.
int BoardCursor::StartCell(const LevelBuilder& board) const {
    if (controller->HoldsBall()) {
        int cell = board.state.ballCell[controller->ball->number];
        if (rules::OnBoard(cell)) return cell;
    }
    int first = -1;
    for (int cell = 0; cell < rules::CELLS; ++cell) {
        if (!board.CellView(cell)) continue;
        if (first < 0) first = cell;
        if (BallScript* ball = BallOn(board, cell); ball && Playable(ball)) return cell;
    }
    return first;
}

// The nearest cell that way: straight along the row or column when there is one, over gaps;
// else the nearest a little to the side, a step aside counting as two along.
int BoardCursor::Neighbour(const LevelBuilder& board, int from, Direction direction) const {
    int row = BoardLayout::Row(from), column = BoardLayout::Column(from);
    int best = from, bestScore = 1 << 20;
    for (int cell = 0; cell < rules::CELLS; ++cell) {
        if (cell == from || !board.CellView(cell)) continue;
        int dr = BoardLayout::Row(cell) - row, dc = BoardLayout::Column(cell) - column;
        int along = 0, aside = 0;
        switch (direction) {
            case Direction::Right: along = dc, aside = dr; break;
            case Direction::Left: along = -dc, aside = dr; break;
            case Direction::Up: along = -dr, aside = dc; break;
            case Direction::Down: along = dr, aside = dc; break;
            default: return from;
        }
        if (along <= 0) continue;
        int score = along + 2 * std::abs(aside);
        if (score < bestScore) best = cell, bestScore = score;
    }
    return best;
}

void BoardCursor::Start() {
    LevelBuilder* board = controller ? controller->Board() : nullptr;
    if (!board) return;
    // A new board (or the same level restarted): the hand starts again on it.
    Ref<BoardCursor> self(this);
    board->boardBuilt.push_back([self](std::vector<Ref<Grid>>*) {
        if (!self) return;
        self->cell_ = -1;
        self->follow_.reset();
        self->placed_ = false;
    });
}

void BoardCursor::Update() {
    LevelBuilder* board = controller ? controller->Board() : nullptr;
    if (!board || !board->layout) return;
    for (const PointerEdge& edge : Input::GetPointerEdges())
        if (edge.down) shown_ = false;  // the pointer is in use

    if (controller->HoldsBall()) follow_ = controller->ball;
    if (follow_ && board->Shows(follow_.get())) {
        int at = board->state.ballCell[follow_->number];
        if (rules::OnBoard(at)) cell_ = at;
    } else {
        follow_.reset();
    }
    if (cell_ < 0 || !board->CellView(cell_)) cell_ = StartCell(*board);
    if (cell_ < 0 || !controller->KeysReachBoard()) return;  // a dialog over the board has the keys

    auto [arrow, shifted] = PressedArrow();
    bool enter = Input::GetKeyDown(Key::Enter) && !KeyboardFocus::TookEnter();
    if (arrow == Direction::Other && !enter) return;
    KeyboardFocus::Clear();  // the keys are on the board now, not on a button
    if (!shown_) {
        shown_ = true;
        // The first key shows where the hand is; the arrows push a ball the pointer holds.
        return;
    }

    if (arrow != Direction::Other) {
        if (controller->HoldsBall()) return;  // the controller pushes the ball it holds
        if (shifted) {
            BallScript* ball = BallOn(*board, cell_);
            if (ball && Playable(ball)) {
                controller->Push(ball, arrow);
                follow_ = ball;
            } else if (ball) {
                controller->Take(ball);  // a black ball will not move: it shakes, as touched
            }
            return;
        }
        cell_ = Neighbour(*board, cell_, arrow);
        follow_.reset();
        return;
    }
    if (controller->HoldsBall()) {
        controller->LetGo();
        follow_.reset();
        return;
    }
    if (BallScript* ball = BallOn(*board, cell_)) {
        controller->Take(ball);
        if (controller->HoldsBall()) follow_ = ball;
        return;
    }
    controller->Turn(board->CellView(cell_));
}

void BoardCursor::LateUpdate() {
    auto* ring = GetComponent<SpriteRenderer>();
    if (!ring) return;
    LevelBuilder* board = controller ? controller->Board() : nullptr;
    Grid* cell = board && board->layout ? board->CellView(cell_) : nullptr;
    bool visible = shown_ && cell && controller->KeysReachBoard();
    ring->SetEnabled(visible);
    if (!visible) return;
    Vec3 target = cell->gameObject()->Position();
    // Over the ball it follows as the ball's picture travels, not ahead of it.
    if (follow_ && follow_->GetGrid() == cell) target = follow_->gameObject()->Position();
    target.z = DEPTH;
    Vec3 now = gameObject()->Position();
    float share = placed_ ? 1 - std::exp(-GLIDE_RATE * Time::deltaTime()) : 1;
    gameObject()->SetPosition(now + (target - now) * share);
    placed_ = true;
    ring->color = controller->HoldsBall() ? holdingColor : roamingColor;
}

}  // namespace pb
