/*
 * Turns each step into pointer or key events on the headless platform, runs engine frames until
 * the board rests, and reads the result back from the live components. Play finds its target by
 * row and column on the board as it stands now, so steps must be played in order. Impl owns the
 * platform, the engine and the screen's pointers, and its helpers do the lookups and the input.
 * Outcome only reads, so it can be called after any step.
 */
#include "tools/play/LevelPlayer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "board/BallScript.h"
#include "board/BlueBallScript.h"
#include "board/DirectionalGrid.h"
#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "board/RedBallScript.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "level/LevelInfo.h"
#include "level/RunTimeValues.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/local/JsonLinesUsageStatistics.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "play/BlackBallDestroyer.h"
#include "play/GameController.h"
#include "tools/play/PlayLayout.h"

namespace pb::play {

namespace {

// A drag goes 80 world units, one cell, in steps a finger could make within a few frames.
constexpr float DRAG_DISTANCE = 80;
// Each step of a drag covers 80 / 8 = 10 world units and gets a frame of its own.
constexpr int DRAG_STEPS = 8;
// Long enough for any chain of directional pushes; a board still moving after this never
// comes to rest.
constexpr int MAXIMUM_SETTLE_FRAMES = 60 * 60;
// A physics step is 0.02 s and a frame 1/60 s, so a few frames pass before the board has
// looked at what a step did.
constexpr int FRAMES_BEFORE_LOOKING = 3;

struct Cell {
    int row = 0, col = 0;
};

}  // namespace

// Member order matters: store and usage are initialised from platform.files, so platform comes
// first. Destruction runs in reverse, so the engine goes while the store, the usage log and the
// platform still exist.
struct LevelPlayer::Impl {
    explicit Impl(std::filesystem::path dataDir)
        : platform(std::move(dataDir)), store(InstallPreferenceStore(*platform.files)),
          usage(platform.files->DataPath("usage.jsonl")) {
        // The platform gets a pointer to a member, so an Impl must stay at one address;
        // LevelPlayer keeps it behind a unique_ptr.
        Platform().usage = &usage;
        RunTimeValues::Reset();
    }

    HeadlessPlatform platform;
    std::unique_ptr<SqlitePreferenceStore> store;
    JsonLinesUsageStatistics usage;
    Engine engine;
    PlayScreen screen;

    // The balls in play, in the engine's object order. The pointers are raw and a later frame may
    // destroy a ball, so the list is gathered anew for each use.
    std::vector<BallScript*> Balls() const {
        std::vector<BallScript*> balls;
        for (auto& object : engine.Objects()) {
            if (object->IsTemplate() || object->IsMarkedForDestruction() || !object->ActiveInHierarchy()) continue;
            if (auto* ball = object->GetComponent<BallScript>()) balls.push_back(ball);
        }
        return balls;
    }

    // Null for a position outside the grid and for an empty slot, which lets Play report both as
    // "no cell".
    Grid* CellAt(int row, int col) const {
        auto& grids = screen.builder->levelGrids;
        if (row < 0 || row >= int(grids.size()) || col < 0 || col >= int(grids[row].size())) return nullptr;
        return grids[row][col].get();
    }

    // A ball's place: its cell's, or for a ball built on a gap, where it was built.
    Cell PlaceOf(const BallScript* ball) const {
        auto& grids = screen.builder->levelGrids;
        if (Grid* grid = ball->GetGrid())
            for (int r = 0; r < int(grids.size()); ++r)
                for (int c = 0; c < int(grids[r].size()); ++c)
                    if (grids[r][c].get() == grid) return {r, c};
        // Without a cell the place is worked back from world coordinates. Rows grow as y falls:
        // with a spacing of 80, a ball 160 below yStartPoint is on row 2. Rounding absorbs small
        // float errors.
        Vec3 at = ball->targetPos;
        const LevelBuilder& b = *screen.builder;
        return {int(std::lround((b.yStartPoint - at.y) / b.spacing)), int(std::lround((at.x - b.xStartPoint) / b.spacing))};
    }

    BallScript* BallAt(int row, int col) const {
        for (BallScript* ball : Balls()) {
            Cell place = PlaceOf(ball);
            if (place.row == row && place.col == col) return ball;
        }
        return nullptr;
    }

    Vec2 ScreenPoint(Vec3 world) const { return screen.camera->WorldToScreen(world); }

    // The first frames run unconditionally, because right after an input the board can still look
    // at rest. False means the board was still moving after the frame limit, which is one minute
    // of game time.
    bool StepToRest() {
        engine.RunFrames(FRAMES_BEFORE_LOOKING);
        return engine.RunUntil([this] { return BoardAtRest(screen); }, MAXIMUM_SETTLE_FRAMES);
    }

    // Press and release each get a frame; sent within one frame, the engine would have no chance
    // to see the pointer held down.
    void Tap(Vec3 world) {
        Vec2 point = ScreenPoint(world);
        platform.input.PointerDown(point);
        engine.Frame();
        platform.input.PointerUp(point);
        engine.Frame();
    }

    // Starts at the ball's picture and moves in a straight line. Screen y grows upwards here, so
    // Up is +1.
    void Drag(BallScript* ball, Direction direction) {
        Vec2 start = ScreenPoint(ball->gameObject()->Position());
        Vec2 step;
        switch (direction) {
            case Direction::Right: step = {1, 0}; break;
            case Direction::Up: step = {0, 1}; break;
            case Direction::Left: step = {-1, 0}; break;
            default: step = {0, -1}; break;
        }
        // Converts world units to pixels: at a zoom of 0.5 the whole drag is 40 pixels, or 5 a
        // frame.
        float pixelsPerUnit = screen.camera->zoom;
        platform.input.PointerDown(start);
        engine.Frame();
        Vec2 at = start;
        for (int i = 1; i <= DRAG_STEPS; ++i) {
            at = start + step * (DRAG_DISTANCE * pixelsPerUnit * float(i) / DRAG_STEPS);
            platform.input.PointerMove(at);
            engine.Frame();
        }
        platform.input.PointerUp(at);
        engine.Frame();
    }

    void PressSpace() {
        platform.input.KeyDown(Key::Space);
        engine.Frame();
        platform.input.KeyUp(Key::Space);
        engine.Frame();
    }
};

// Waits once before the first step, so that balls built on directional cells have been carried on
// and Play looks them up where they ended.
LevelPlayer::LevelPlayer(const LevelInfo& level, std::filesystem::path dataDir)
    : impl_(std::make_unique<Impl>(std::move(dataDir))) {
    impl_->screen = LoadPlayScreen(level);
    impl_->StepToRest();
}

LevelPlayer::~LevelPlayer() = default;

// Targets are looked up before any input is sent, so a step that names an empty position changes
// nothing.
std::optional<std::string> LevelPlayer::Play(const PlayMove& move) {
    Impl& p = *impl_;
    auto where = " on row " + std::to_string(move.row) + ", column " + std::to_string(move.col);
    auto fail = [&](const std::string& what) { return "MOVE \"" + move.text + "\": " + what; };
    switch (move.kind) {
        case PlayMove::Kind::Drag: {
            BallScript* ball = p.BallAt(move.row, move.col);
            if (!ball) return fail("no ball" + where);
            p.Drag(ball, move.direction);
            break;
        }
        case PlayMove::Kind::Tap: {
            Grid* cell = p.CellAt(move.row, move.col);
            if (!cell) return fail("no cell" + where);
            p.Tap(cell->gameObject()->Position());
            break;
        }
        case PlayMove::Kind::Destroy: {
            BallScript* ball = p.BallAt(move.row, move.col);
            if (!ball) return fail("no ball" + where);
            // ToggleMode flips the mode, so it is called only when the mode is off; otherwise it
            // would switch it off before the tap.
            if (!BlackBallDestroyer::blackBallDestructionMode) p.screen.destroyer->ToggleMode();
            p.Tap(ball->gameObject()->Position());
            break;
        }
        case PlayMove::Kind::Undo:
            // Undo has no position to look up, so it can fail only by the board not coming to
            // rest.
            p.PressSpace();
            break;
    }
    if (!p.StepToRest()) return fail("the board never comes to rest");
    return std::nullopt;
}

const PlayScreen& LevelPlayer::Screen() const { return impl_->screen; }

PlayOutcome LevelPlayer::Outcome() const {
    const Impl& p = *impl_;
    PlayOutcome outcome;
    GameController* controller = p.screen.controller;
    outcome.moves = controller->numberOfMoves;
    outcome.won = controller->levelCleared;
    outcome.score = outcome.won ? controller->finalScore : 0;
    static const std::map<std::string, std::string> colours = {
        {"WhiteBall", "white"}, {"BlackBall", "black"}, {"RedBall", "red"}, {"BlueBall", "blue"}};
    for (BallScript* ball : p.Balls()) {
        BallOnBoard entry;
        auto colour = colours.find(ball->gameObject()->tag);
        // An unlisted tag is reported as it is, which keeps such a ball in the outcome.
        entry.colour = colour != colours.end() ? colour->second : ball->gameObject()->tag;
        // White and black balls match neither cast and keep the symbol -1.
        if (auto* red = dynamic_cast<RedBallScript*>(ball)) entry.symbol = red->id;
        if (auto* blue = dynamic_cast<BlueBallScript*>(ball)) entry.symbol = blue->id;
        Cell place = p.PlaceOf(ball);
        entry.row = place.row;
        entry.col = place.col;
        outcome.balls.push_back(entry);
    }
    // Balls come in engine order, which says nothing about their place; sorting makes outcomes
    // comparable between runs.
    std::sort(outcome.balls.begin(), outcome.balls.end(),
              [](const BallOnBoard& a, const BallOnBoard& b) { return std::pair(a.row, a.col) < std::pair(b.row, b.col); });
    auto& grids = p.screen.builder->levelGrids;
    // Walking the grid by row and column already gives the promised order. The cast yields null
    // for an empty slot or a plain cell, and both are skipped.
    for (int r = 0; r < int(grids.size()); ++r)
        for (int c = 0; c < int(grids[r].size()); ++c)
            if (auto* directional = dynamic_cast<DirectionalGrid*>(grids[r][c].get()))
                outcome.directions.push_back({r, c, directional->direction});
    return outcome;
}

}  // namespace pb::play
