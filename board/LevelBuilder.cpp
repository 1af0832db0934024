/*
 * Turns a grid of integer codes into cell and ball objects and keeps them in step with the rules'
 * position. A request by record, title or number goes out through levelRequested, and the overload
 * taking a LevelGrid does the building: tear down, reset the grids, create the objects, join them
 * to the rules' numbering, raise boardBuilt, then settle. Moves reach the screen as a log given to
 * Show, which draws wave 0 directly and leaves later waves in pending_ for the Replay routine.
 * Rules numbers are the shared key: CellView and BallView turn them into objects, so a number has
 * meaning only for the board built last.
 */
#include "board/LevelBuilder.h"

#include <algorithm>
#include <optional>

#include "board/BallScript.h"
#include "board/BlueBallScript.h"
#include "board/DirectionalGrid.h"
#include "board/Grid.h"
#include "board/RedBallScript.h"
#include "engine/Engine.h"
#include "layout/ScreenNames.h"
#include "level/LevelInfo.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "level/World.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "progress/GameDataManagement.h"
#include "screens/ScreenManager.h"

namespace pb {

// Null until a builder's Awake runs and again after that builder is destroyed, so users have to
// test it.
LevelBuilder* LevelBuilder::Instance = nullptr;
// Static, so it keeps the last board's answer after the builder itself is gone; each build clears
// it before making balls.
bool LevelBuilder::levelHasBlackBall = false;

namespace {

// Takes zero-based indices and writes them one-based with the row first: Place(0, 2) gives "Row: 3
// Column: 1".
std::string Place(int x, int y) { return "Row: " + std::to_string(y + 1) + " Column: " + std::to_string(x + 1); }

}  // namespace

void LevelBuilder::Awake() {
    Instance = this;
    // -1 means no level was chosen, and the number set with the screen stays in force.
    if (RunTimeValues::currentLevel != -1) levelNumber = RunTimeValues::currentLevel;
}

void LevelBuilder::OnDestroy() {
    // A newer builder may have taken Instance in its own Awake before this one goes; clearing it
    // regardless would lose the newer one.
    if (Instance == this) Instance = nullptr;
}

// Here levelNumber is a zero-based index into the list, unlike PrepareLevel(int), which looks for
// a title. A missing community list or an index outside the list leaves the board unbuilt, without
// a message.
void LevelBuilder::Start() {
    if (OnEditorScreen()) return;
    std::vector<LevelInfo>* list = &World::Levels();
    if (RunTimeValues::isCommunityLevels) list = levelList ? levelList->levels : nullptr;
    if (!list || levelNumber < 0 || levelNumber >= static_cast<int>(list->size())) return;
    PrepareLevel((*list)[levelNumber]);
}

// Builds nothing by itself: a board appears when a listener hands the record's grid back to the
// LevelGrid overload. With no listener connected the request has no effect.
void LevelBuilder::PrepareLevel(const LevelInfo& toBeLoaded) { Raise(levelRequested, toBeLoaded); }

void LevelBuilder::PrepareLevel(const std::string& level) {
    std::optional<LevelInfo> found = World::FindLevel(level);
    if (!found) {
        Log::Info("NOTHING TO LOAD. DATA IS NULL.");
        return;
    }
    PrepareLevel(*found);
}

// The number is matched as a title, so 12 asks for the level titled "12", not for the one at index
// 12.
void LevelBuilder::PrepareLevel(int level) { PrepareLevel(std::to_string(level)); }

// The order matters. The black ball flag is cleared before CreateLevel can set it, and the old
// objects are destroyed before new ones join the same lists.
void LevelBuilder::PrepareLevel(const LevelGrid& level) {
    levelHasBlackBall = false;
    DestoryLevelAssets();
    PrepareLevelDataStructures(level);
    CreateLevel();
}

void LevelBuilder::DestoryLevelAssets() {
    // Pending events name balls and cells by number, and the next board uses the same numbers, so
    // a replay left running would act on the wrong objects.
    StopReplay();
    // Entries can be empty by now, since ShowEvent destroys balls during play.
    for (auto& object : allBoardObjects)
        if (object) GameObject::Destroy(object.get());
    allBoardObjects.clear();
    for (auto& ball : dualityObjects)
        if (ball) GameObject::Destroy(ball.get());
    dualityObjects.clear();
    goalList.clear();
    balls.clear();
    // Without a layout both Shows overloads answer false until the next board is built. levelGrids
    // is not emptied here; PrepareLevelDataStructures replaces it.
    layout.reset();
}

void LevelBuilder::PrepareLevelDataStructures(const LevelGrid& level) {
    levelGridsInitializer = level;
    NUMBER_OF_ROWS = LEVEL_ROWS;
    NUMBER_OF_COLUMNS = LEVEL_COLUMNS;
    // Fills the grid with empty references, so a gap needs no further handling: CreateCell writes
    // just the places that get a cell.
    levelGrids.assign(NUMBER_OF_ROWS, std::vector<Ref<Grid>>(NUMBER_OF_COLUMNS));
    // Puts the middle of the columns at x = 0. With 8 columns and a spacing of 80 the first centre
    // is at -280 and the last at 280.
    xStartPoint = -0.5f * spacing * (NUMBER_OF_COLUMNS - 1);
    // Rows, not rows - 1: the board's centre sits half a cell above the origin, leaving room
    // for the controls below it.
    yStartPoint = 0.5f * spacing * NUMBER_OF_ROWS;
    // This screen shows the whole board 100 units lower. The shift in DefineGridBoundaries is
    // added to the start points, so it keeps this offset.
    if (Engine::Current().CurrentScreen() == ScreenNames::SEMI_GAMEPLAY) yStartPoint -= 100;
}

// Centres the occupied part of the board. 7 is the last index of an 8-wide grid.
void LevelBuilder::DefineGridBoundaries() {
    // A third digit of 1 marks a gap. A ball standing on a gap does not count as occupied and so
    // has no say in the centring.
    auto occupied = [this](int row, int column) {
        return LevelInfo::GetNthDigit(levelGridsInitializer[row][column], 3) != 1;
    };
    // A grid without an occupied place leaves all four at 0, which the formula below turns into a
    // shift of three and a half cells.
    int top = 0, left = 0, bottom = 0, right = 0;
    auto rowHasCell = [&](int row) {
        for (int column = 0; column < NUMBER_OF_COLUMNS; ++column)
            if (occupied(row, column)) return true;
        return false;
    };
    auto columnHasCell = [&](int column) {
        for (int row = 0; row < NUMBER_OF_ROWS; ++row)
            if (occupied(row, column)) return true;
        return false;
    };
    for (int row = 0; row < NUMBER_OF_ROWS; ++row)
        if (rowHasCell(row)) {
            top = row;
            break;
        }
    for (int row = NUMBER_OF_ROWS - 1; row >= 0; --row)
        if (rowHasCell(row)) {
            bottom = row;
            break;
        }
    for (int column = 0; column < NUMBER_OF_COLUMNS; ++column)
        if (columnHasCell(column)) {
            left = column;
            break;
        }
    for (int column = NUMBER_OF_COLUMNS - 1; column >= 0; --column)
        if (columnHasCell(column)) {
            right = column;
            break;
        }
    // Moves the middle of the occupied span to the middle of the grid. Columns 0 to 3 give 7 - 0 -
    // 3 = 4, a shift of 160 at spacing 80: the start goes from -280 to -120, and the span then
    // runs from -120 to 120. A span touching both edges gives 7 - 0 - 7 = 0 and stays put.
    xStartPoint += spacing * (7 - left - right) * 0.5f;
    // Subtracted because y grows upwards while row numbers grow downwards.
    yStartPoint -= spacing * (7 - top - bottom) * 0.5f;
}

void LevelBuilder::CreateLevel() {
    // The editor keeps the full grid where PrepareLevelDataStructures put it, so places do not
    // move with what is on them.
    if (!OnEditorScreen()) DefineGridBoundaries();
    // The rules read the same codes as the loop below. Both must see the same grid, or numbers and
    // objects would no longer match.
    layout = std::make_shared<rules::BoardLayout>(levelGridsInitializer);
    state = rules::Position::Start(*layout);
    for (int row = 0; row < NUMBER_OF_ROWS; ++row) {
        for (int column = 0; column < NUMBER_OF_COLUMNS; ++column) {
            int code = levelGridsInitializer[row][column];
            // The first digit serves two purposes: the direction of a directional cell and the
            // identifier of a red or blue ball. A code holding both uses one value for the two.
            int id = LevelInfo::GetNthDigit(code, 1);
            // The depth of -4 is for the balls; CreateCell works out its own position with depth
            // 0.
            Vec3 position(xStartPoint + spacing * column, yStartPoint - spacing * row, -4);
            GameObject* cell = CreateAppropriateGrid(levelGridsInitializer, position, column, row, id);
            GameObject* ball = CreateAppropriateBall(code, position, column, row, id);
            // Balls are numbered as the rules number them: in the order they are made.
            if (ball) balls.push_back(ball->GetComponent<BallScript>());
            // A ball on a gap is still made and numbered, but stays without a cell.
            if (cell && ball) AssignBallToGrid(ball, cell);
        }
    }
    // Has to come before the event and the replay: listeners and later moves rely on the links and
    // on each ball's number.
    JoinToRules();
    // Listeners receive a pointer to the builder's own list, whose contents change when the next
    // board is built.
    Raise(boardBuilt, &goalList);
    // Balls built on directional cells are carried on from the first physics step.
    rules::MoveLog settling;
    // Settle brings state to its resting position at once, while the log lets the screen catch up
    // wave by wave. Until then the objects lag behind state.
    BoardRules().Settle(state, &settling);
    Show(settling);
}

// The rules' board is the one account of how cells link and who is whose twin; the objects on
// screen take theirs from it.
void LevelBuilder::JoinToRules() {
    for (int row = 0; row < NUMBER_OF_ROWS; ++row) {
        for (int column = 0; column < NUMBER_OF_COLUMNS; ++column) {
            Grid* cell = levelGrids[row][column].get();
            if (!cell) continue;
            int number = rules::BoardLayout::CellAt(row, column);
            cell->board = this;
            cell->number = number;
            // A link that leads nowhere becomes a null pointer through CellView, which is how a
            // cell knows it has no neighbour on that side.
            cell->left = CellView(layout->Link(number, rules::Left));
            cell->right = CellView(layout->Link(number, rules::Right));
            cell->up = CellView(layout->Link(number, rules::Up));
            cell->down = CellView(layout->Link(number, rules::Down));
        }
    }
    for (int number = 0; number < int(balls.size()); ++number) {
        BallScript* ball = balls[number].get();
        if (!ball) continue;
        ball->board = this;
        ball->number = number;
        // The count check keeps the lookup inside the rules' list should more ball objects exist
        // than the rules know of.
        int twin = number < layout->BallCount() ? layout->Balls()[number].twin : rules::NO_BALL;
        BallScript* other = BallView(twin);
        // The casts pick out the coloured balls; other kinds get their board and number and
        // nothing more. A ball without a twin is given null explicitly.
        if (auto* red = dynamic_cast<RedBallScript*>(ball)) red->SetRedBallTwin(other ? other->gameObject() : nullptr);
        if (auto* blue = dynamic_cast<BlueBallScript*>(ball)) blue->SetBlueBallTwin(other ? other->gameObject() : nullptr);
    }
}

// Accepts whatever number the rules hand out, including one that stands for no cell. The size
// checks cover the time before the first build, when levelGrids is still empty.
Grid* LevelBuilder::CellView(int cell) const {
    if (!rules::OnBoard(cell) || cell >= rules::CELLS) return nullptr;
    int row = rules::BoardLayout::Row(cell), column = rules::BoardLayout::Column(cell);
    if (row >= int(levelGrids.size()) || column >= int(levelGrids[row].size())) return nullptr;
    return levelGrids[row][column].get();
}

// Null for a number outside the list, and also for a ball that has been destroyed: its entry
// stays, so the numbers of later balls do not move.
BallScript* LevelBuilder::BallView(int ball) const {
    return ball >= 0 && ball < int(balls.size()) ? balls[ball].get() : nullptr;
}

Rect LevelBuilder::Bounds() const {
    // The extremes start inverted, so the first centre taken replaces all four. A single cell
    // centred at (0, 40) with spacing 80 gives left -40, bottom 0, and a width and height of 80.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    auto take = [&](Vec3 centre) {
        left = std::min(left, centre.x - spacing / 2), right = std::max(right, centre.x + spacing / 2);
        bottom = std::min(bottom, centre.y - spacing / 2), top = std::max(top, centre.y + spacing / 2);
    };
    for (auto& row : levelGrids)
        for (auto& cell : row)
            if (cell) take(cell->gameObject()->Position());
    // A ball on a cell lies within that cell's square, so just the balls without one can widen the
    // result.
    for (auto& ball : balls)
        if (ball && !ball->GetGrid()) take(ball->gameObject()->Position());
    // Still inverted means nothing was taken.
    if (left > right) return {};
    return {left, bottom, right - left, top - bottom};
}

// A number alone proves nothing, because a ball of an earlier board may carry the same one. The
// object found under the number must be this very object.
bool LevelBuilder::Shows(const BallScript* ball) const { return layout && ball && BallView(ball->number) == ball; }

bool LevelBuilder::Shows(const Grid* cell) const { return layout && cell && CellView(cell->number) == cell; }

// --- the replay ------------------------------------------------------------------------------

void LevelBuilder::Show(const rules::MoveLog& events) {
    // Whatever is left of an earlier replay first, at once.
    while (IsReplaying()) ShowEvent(pending_[next_++]);
    // Ends the old routine before the queue is filled again; otherwise two routines would step
    // through the same events.
    StopReplay();
    size_t first = 0;
    // Relies on the log being in wave order. With waves 0, 0, 1, 1, 2 the first two are shown here
    // and three are left for the routine.
    for (; first < events.size() && events[first].wave == 0; ++first) ShowEvent(events[first]);
    if (first == events.size()) return;
    // Copied, because the caller's log can be a local that is gone before the routine resumes, as
    // in CreateLevel.
    pending_.assign(events.begin() + long(first), events.end());
    next_ = 0;
    replay_ = StartRoutine(Replay(this));
}

// Events not yet shown are dropped, so the caller has to bring the objects to the rules' position
// in another way.
void LevelBuilder::StopReplay() {
    StopRoutine(replay_);
    replay_.reset();
    pending_.clear();
    next_ = 0;
}

// Each wave is what the directional cells do with the balls they find new at one physics
// step: they hold input at once, and carry the balls on PUSH_WAIT later, in build order.
Routine LevelBuilder::Replay(Ref<LevelBuilder> board) {
    // The routine holds a reference instead of using this, since the board can be destroyed during
    // either wait. That is why it is tested after both of them.
    while (board && board->IsReplaying()) {
        co_await WaitForFixedUpdate();
        if (!board) co_return;
        // Read after the wait, so it belongs to the event that is next now.
        int wave = board->pending_[board->next_].wave;
        auto inWave = [&] { return board->IsReplaying() && board->pending_[board->next_].wave == wave; };
        // Stops at the first event that is not an arrival; that one and the rest of its wave
        // follow after PUSH_WAIT.
        while (inWave() && board->pending_[board->next_].what == rules::Happened::Arrived)
            board->ShowEvent(board->pending_[board->next_++]);
        co_await WaitForSeconds(DirectionalGrid::PUSH_WAIT);
        if (!board) co_return;
        while (inWave()) board->ShowEvent(board->pending_[board->next_++]);
    }
    if (board) {
        // Everything has been shown, so the queue can go. next_ returns to 0 with it, which keeps
        // IsReplaying false.
        board->pending_.clear();
        board->next_ = 0;
    }
}

void LevelBuilder::ShowEvent(const rules::MoveEvent& event) {
    using rules::Happened;
    // Both lookups may give null: the ball may be destroyed already, and the cast fails for a cell
    // that is not directional. The cases below test what they use.
    BallScript* ball = BallView(event.ball);
    auto* cell = dynamic_cast<DirectionalGrid*>(CellView(event.cell));
    switch (event.what) {
        case Happened::Pushed:
        case Happened::Carried:
        case Happened::Retriggered:
        case Happened::TwinMoved:
            if (!ball) break;
            // The ball's picture sets off after a delay that grows towards the front of the run,
            // so the ball that pushes moves first.
            ball->Shift(Direction(event.dir));
            // A ball of rank 2 waits twice BallScript::delay and one of rank 0 does not wait.
            ball->ownDelay = float(event.rank) * BallScript::delay;
            ball->SetPosition();
            ball->timeCounter = 0;
            // A carry can move a run of balls, with one event for each. Testing for rank 1 makes
            // the cell report the carry once, not once per ball.
            if (event.what == Happened::Carried && event.rank == 1 && cell) cell->BallCarried();
            break;
        case Happened::Arrived:
            if (cell) cell->BallArrived();
            break;
        case Happened::Turned:
            if (cell) cell->SetDirectionWithAnimation(Direction(event.dir));
            break;
        case Happened::Destroyed:
            if (!ball) break;
            // The cell lets go of the ball now, not at the end of the frame, so nothing this
            // frame still sees it on the board.
            if (Grid* on = ball->GetGrid(); on && on->ball == ball) on->ball = nullptr;
            ball->grid = nullptr;
            GameObject::Destroy(ball->gameObject());
            break;
        // These change nothing on the board's objects.
        case Happened::Stopped:
        case Happened::Won:
            break;
    }
}

// Changes the links between balls and cells but not where the pictures stand; the returned balls
// are the ones whose picture still has to follow. The position must belong to this board, as its
// cells are looked up by ball number.
std::vector<BallScript*> LevelBuilder::ShowPlaces(const rules::Position& placed) {
    std::vector<BallScript*> moved;
    for (int number = 0; number < int(balls.size()); ++number) {
        BallScript* ball = balls[number].get();
        if (!ball || ball->GetGrid() == CellView(placed.ballCell[number])) continue;
        moved.push_back(ball);
        // The cell is cleared just when it still names this ball, so a link to another ball is
        // left alone.
        if (Grid* now = ball->GetGrid(); now && now->ball == ball) now->ball = nullptr;
        ball->grid = nullptr;
    }
    for (BallScript* ball : moved) {
        // An off-board place gives null, and the ball stays without a cell.
        Grid* cell = CellView(placed.ballCell[ball->number]);
        ball->grid = cell;
        if (cell) cell->ball = ball;
    }
    return moved;
}

// The third digit picks the kind of cell. Other values, 1 among them, make a gap.
GameObject* LevelBuilder::CreateAppropriateGrid(const LevelGrid& init, Vec3 position, int x, int y, int id) {
    switch (LevelInfo::GetNthDigit(init[y][x], 3)) {
        case 2: return CreateHole(position, x, y);
        case 3: return CreateGoal(position, x, y);
        case 4: return CreateDirectionalHole(position, x, y, id);
        case 5: return CreateRotateableDashHole(position, x, y, id);
        default: return nullptr;
    }
}

// The second digit picks the kind of ball, independently of the cell, so a code can hold either,
// both or neither. The identifier matters to the red and blue kinds alone.
GameObject* LevelBuilder::CreateAppropriateBall(int init, Vec3 position, int x, int y, int id) {
    switch (LevelInfo::GetNthDigit(init, 2)) {
        case 2: return CreateWhiteBall(position, x, y);
        case 3: return CreateBlackBall(position, x, y);
        case 4: return CreateRedBall(position, x, y, id);
        case 5: return CreateBlueBall(position, x, y, id);
        default: return nullptr;
    }
}

// Returns null when the template is not set, leaving the place a gap on screen. Callers have to
// test the result before using it.
GameObject* LevelBuilder::CreateCell(GameObject* original, int x, int y, const char* kind) {
    if (!original) return nullptr;
    Vec3 at(xStartPoint + spacing * x, yStartPoint - spacing * y, 0);
    GameObject* cell = GameObject::Instantiate(original, at, 0);
    cell->name = Place(x, y) + kind;
    // Kept under the base type whatever the kind; ShowEvent casts back when it needs a directional
    // cell.
    levelGrids[y][x] = cell->GetComponent<Grid>();
    allBoardObjects.push_back(cell);
    return cell;
}

GameObject* LevelBuilder::CreateHole(Vec3, int x, int y) { return CreateCell(hole, x, y, " - Hole"); }

GameObject* LevelBuilder::CreateGoal(Vec3, int x, int y) {
    GameObject* cell = CreateCell(goal, x, y, " - Goal");
    if (!cell) return nullptr;
    cell->tag = "Goal";
    // CreateLevel goes through the grid row by row, which gives the list its order.
    goalList.push_back(cell->GetComponent<Grid>());
    return cell;
}

GameObject* LevelBuilder::CreateDirectionalHole(Vec3, int x, int y, int id) {
    GameObject* cell = CreateCell(directionalHole, x, y, " - Dash");
    // The remainder folds the identifier into the four directions, so 6 gives the same direction
    // as 2.
    if (auto* directional = cell ? cell->GetComponent<DirectionalGrid>() : nullptr)
        directional->SetDirection(static_cast<Direction>(id % 4));
    return cell;
}

GameObject* LevelBuilder::CreateRotateableDashHole(Vec3, int x, int y, int id) {
    GameObject* cell = CreateCell(rotateableDashHole, x, y, " - Rotateable Dash");
    if (auto* directional = cell ? cell->GetComponent<DirectionalGrid>() : nullptr)
        directional->SetDirection(static_cast<Direction>(id % 4));
    return cell;
}

GameObject* LevelBuilder::CreateBall(GameObject* original, Vec3 position, int x, int y, const char* colour) {
    if (!original) return nullptr;
    GameObject* ball = GameObject::Instantiate(original, position, 0);
    ball->name = std::string("Ball: ") + colour + " - " + Place(x, y);
    // The tag is made from the colour, so "Red" gives "RedBall"; code that looks balls up by tag
    // depends on these exact words.
    ball->tag = std::string(colour) + "Ball";
    allBoardObjects.push_back(ball);
    return ball;
}

GameObject* LevelBuilder::CreateWhiteBall(Vec3 position, int x, int y) { return CreateBall(whiteBall, position, x, y, "White"); }

GameObject* LevelBuilder::CreateBlackBall(Vec3 position, int x, int y) {
    GameObject* ball = CreateBall(blackBall, position, x, y, "Black");
    // Set after the ball exists, so a missing template leaves the flag false.
    if (ball) levelHasBlackBall = true;
    return ball;
}

// Twins are paired once every ball is made, as the rules pair them (JoinToRules).
GameObject* LevelBuilder::CreateRedBall(Vec3 position, int x, int y, int id) {
    GameObject* ball = CreateBall(redBall, position, x, y, "Red");
    if (auto* red = ball ? ball->GetComponent<RedBallScript>() : nullptr) {
        red->SetID(id);
        dualityObjects.push_back(red);
    }
    return ball;
}

GameObject* LevelBuilder::CreateBlueBall(Vec3 position, int x, int y, int id) {
    GameObject* ball = CreateBall(blueBall, position, x, y, "Blue");
    if (auto* blue = ball ? ball->GetComponent<BlueBallScript>() : nullptr) {
        blue->SetID(id);
        dualityObjects.push_back(blue);
    }
    return ball;
}

void LevelBuilder::AssignBallToGrid(GameObject* ball, GameObject* grid) {
    if (!ball || !grid) return;
    auto* script = ball->GetComponent<BallScript>();
    auto* cell = grid->GetComponent<Grid>();
    if (script) script->SetGrid(cell);
}

// The last column becomes the first row: result[0][0] comes from oldMatrix[0][LEVEL_COLUMNS - 1].
// Swapping the indices this way needs a square grid.
LevelGrid LevelBuilder::RotateMatrixCounterClockwise(const LevelGrid& oldMatrix) {
    LevelGrid result;
    for (int i = 0; i < LEVEL_ROWS; ++i)
        for (int j = 0; j < LEVEL_COLUMNS; ++j) result[i][j] = oldMatrix[j][LEVEL_COLUMNS - 1 - i];
    return result;
}

LevelGrid LevelBuilder::FlipMatrixVertically(const LevelGrid& matrix) {
    LevelGrid result;
    for (int i = 0; i < LEVEL_ROWS; ++i) result[i] = matrix[LEVEL_ROWS - 1 - i];
    return result;
}

LevelGrid LevelBuilder::FlipMatrixHorizontally(const LevelGrid& matrix) {
    LevelGrid result;
    for (int i = 0; i < LEVEL_ROWS; ++i)
        for (int j = 0; j < LEVEL_COLUMNS; ++j) result[i][j] = matrix[i][LEVEL_COLUMNS - 1 - j];
    return result;
}

LevelGrid LevelBuilder::RotateAndFlipRandomly(const LevelGrid& matrix) {
    Random fallback;
    // The local generator serves a platform that supplies none.
    Random& random = Platform().random ? *Platform().random : fallback;
    int turns = random.Range(0, 3);
    int flip = random.Range(0, 3);
    Log::Info(std::to_string(turns) + " - " + std::to_string(flip));
    LevelGrid result = matrix;
    for (int i = 0; i < turns; ++i) result = RotateMatrixCounterClockwise(result);
    // 0 mirrors left to right, 1 top to bottom, and another value leaves the turned grid as it is.
    // The turns come first; the other order would give a different grid for the same two numbers.
    if (flip == 0) result = FlipMatrixHorizontally(result);
    if (flip == 1) result = FlipMatrixVertically(result);
    return result;
}

// The number is stored before the screen opens because the new screen's builder reads it in Awake.
// There is no range check here: a number past the end of the list is turned away in Start.
void LevelBuilder::LoadLevel(int levelNumber) {
    RunTimeValues::currentLevel = levelNumber;
    LoadGameplayScreen();
}

void LevelBuilder::LoadNextLevel() { LoadLevel(RunTimeValues::currentLevel + 1); }
void LevelBuilder::LoadPreviousLevel() { LoadLevel(RunTimeValues::currentLevel - 1); }
void LevelBuilder::LoadNext10Level() { LoadLevel(RunTimeValues::currentLevel + 10); }
void LevelBuilder::LoadPrevious10Level() { LoadLevel(RunTimeValues::currentLevel - 10); }

// Through the screen manager, like every screen change; without one (tools, the board's own
// tests) the screen is loaded directly.
void LevelBuilder::LoadGameplayScreen() {
    if (auto* manager = ScreenManager::Instance())
        manager->LoadScene(ScreenNames::GAMEPLAY);
    else
        Engine::Current().LoadScreen(ScreenNames::GAMEPLAY);
}

void LevelBuilder::Storage() {
    if (storage) storage->SetActive(true);
}
void LevelBuilder::Cloud() {
    if (cloud) cloud->SetActive(true);
}
void LevelBuilder::Database() {
    if (databaseObj) databaseObj->SetActive(true);
}

const MessageTable* LevelBuilder::Messages() const {
    // Built once and shared by all builders. The cast is unchecked and holds because the table is
    // handed out by a LevelBuilder for messages to itself.
    static const MessageTable table{{
        {"LoadLevel", [](Behaviour& b, const MessageArg& a) { static_cast<LevelBuilder&>(b).LoadLevel(a.AsInt()); }},
    }};
    return &table;
}

}  // namespace pb
