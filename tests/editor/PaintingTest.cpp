// Painting the editor's board: the digit rule on its own, and the same rule through the
// screen with real taps and strokes on the cells and tools, the pictures each code shows, the
// tools' identifiers, and what a stroke does to a trial's move count.
#include "tests/editor/EditorFixture.h"

#include "engine/Graphics.h"

namespace pb::test {
namespace {

TEST(PaintRule, EachStepRewritesOneDigit) {
    struct Case {
        int before;
        SpotType tool;
        int id;
        int after;
    } cases[] = {
        // The examples of the painting table.
        {110, SpotType::WhiteBall, 0, 220},
        {220, SpotType::Goal, 0, 320},
        {342, SpotType::NoHole, 1, 111},
        {200, SpotType::RedBall, 3, 243},
        {243, SpotType::DirectionalHole, 2, 442},
        // A red ball with symbol 2 on empty space gets a hole under it.
        {110, SpotType::RedBall, 2, 242},
        // Empty space clears the ball and takes the tool's identifier.
        {352, SpotType::NoHole, 0, 110},
        // A cell kind painted on a red ball keeps the ball, with the tool's identifier.
        {241, SpotType::Goal, 3, 343},
        {241, SpotType::RotateableDashHole, 0, 540},
        // No ball on empty space stays empty space; on a cell it keeps the cell.
        {110, SpotType::NoBall, 0, 110},
        {321, SpotType::NoBall, 1, 311},
        // The same tool again changes nothing.
        {243, SpotType::RedBall, 3, 243},
        {442, SpotType::DirectionalHole, 2, 442},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelSpot::Paint(c.before, c.tool, c.id), c.after)
            << c.before << " painted with " << LevelTool::SpotTypeName(c.tool) << " (" << c.id << ")";
}

class PaintingTest : public EditorTest {};

TEST_F(PaintingTest, StrokesPaintEveryCellThePointerCrosses) {
    OpenEditor();
    EXPECT_EQ(Editor().levelTool.get(), Tool(SpotType::Hole)) << "the cell tool starts selected";
    Stroke({{2, 1}, {2, 2}, {2, 3}, {3, 3}});
    for (auto [r, c] : {std::pair{2, 1}, {2, 2}, {2, 3}, {3, 3}}) EXPECT_EQ(Code(r, c), 210) << r << "," << c;
    EXPECT_EQ(Code(2, 0), 110);
    EXPECT_EQ(Code(3, 2), 110);

    // Holding still on a cell paints it every frame, and it stays as it is.
    TapTool(SpotType::WhiteBall);
    platform.input.PointerDown(Cell(2, 1));
    engine.RunFrames(20);
    EXPECT_EQ(Code(2, 1), 220);
    platform.input.PointerUp(Cell(2, 1));
    engine.Frame();
    EXPECT_EQ(Code(2, 1), 220);
}

TEST_F(PaintingTest, EachCodeShowsItsPictures) {
    OpenEditor();
    TapTool(SpotType::RedBall);
    TapTool(SpotType::RedBall);
    TapTool(SpotType::RedBall);  // symbol 2, the star
    Stroke({{0, 0}});
    ASSERT_EQ(Code(0, 0), 242);
    engine.Frame();
    LevelSpot* spot = nullptr;
    for (LevelSpot* s : LevelSpot::list)
        if (s->positionX == 0 && s->positionY == 0) spot = s;
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->gameObject()->name, "Level Spot 0-0");
    EXPECT_EQ(spot->gridSprite->sprite, "Hole-Empty");
    EXPECT_EQ(spot->ballSprite->sprite, "Ball-Red");
    ASSERT_TRUE(spot->ballIDMarker);
    EXPECT_TRUE(spot->ballIDMarker->ActiveSelf());
    EXPECT_EQ(spot->ballIDMarker->GetComponent<SpriteRenderer>()->sprite, "Ball-Shape-Star");

    // A turning arrow under the ball: green, pointing by the shared digit (2, left), and the
    // ball's symbol follows the same digit.
    Paint(SpotType::RotateableDashHole, {{0, 0}});
    engine.Frame();
    EXPECT_EQ(Code(0, 0), 540);
    EXPECT_EQ(spot->gridSprite->sprite, "Dash-Hole-Empty-Rotateable");
    GameObject* arrow = spot->gridSprite->gameObject()->Children().front();
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_FLOAT_EQ(arrow->localEulerAngles.z, 0);
    EXPECT_EQ(spot->ballIDMarker->GetComponent<SpriteRenderer>()->sprite, "Ball-Shape-Circle");

    // Empty space: no floor picture but the empty one, no ball, no symbol.
    Paint(SpotType::NoHole, {{0, 0}});
    engine.Frame();
    EXPECT_EQ(Code(0, 0), 110);
    EXPECT_EQ(spot->gridSprite->sprite, LevelSpot::EMPTY);
    EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_FALSE(spot->ballSprite->enabled());
    EXPECT_FALSE(spot->ballIDMarker->ActiveSelf());
    EXPECT_FALSE(spot->tile->enabled());
}

TEST_F(PaintingTest, TappingTheSelectedToolStepsItsIdentifierAndAnotherToolKeepsItsOwn) {
    OpenEditor();
    LevelTool* red = Tool(SpotType::RedBall);
    LevelTool* arrow = Tool(SpotType::DirectionalHole);
    TapTool(SpotType::RedBall);
    EXPECT_EQ(Editor().paint, SpotType::RedBall);
    EXPECT_EQ(red->id, 0);
    EXPECT_EQ(GameObject::Find("Tool Name")->GetComponent<Label>()->text, red->toolName);
    for (int i = 1; i <= 4; ++i) {
        TapTool(SpotType::RedBall);
        EXPECT_EQ(red->id, i % 4);
    }
    EXPECT_EQ(red->ballID->sprite, "Ball-Shape-Circle");
    TapTool(SpotType::RedBall);
    EXPECT_EQ(red->ballID->sprite, "Ball-Shape-Square");

    TapTool(SpotType::DirectionalHole);
    TapTool(SpotType::DirectionalHole);  // up
    EXPECT_EQ(arrow->id, 1);
    EXPECT_FLOAT_EQ(arrow->arrow->gameObject()->localEulerAngles.z, 90);
    TapTool(SpotType::RedBall);
    EXPECT_EQ(red->id, 1) << "selecting a tool does not step it";
    EXPECT_EQ(arrow->id, 1);
    // The painting tool shows full, the others faded.
    engine.Frame();
    EXPECT_FLOAT_EQ(red->sprite->color.a, 1);
    EXPECT_FLOAT_EQ(arrow->sprite->color.a, LevelTool::UNSELECTED_ALPHA);
    EXPECT_TRUE(red->marker->ActiveSelf());
    EXPECT_FALSE(arrow->marker->ActiveSelf());
}

TEST_F(PaintingTest, WithoutAToolObjectTheSteppedIdentifierPaints) {
    OpenEditor();
    Editor().levelTool.reset();
    Editor().paint = SpotType::BlueBall;
    Editor().IncrementIdentifier();
    Editor().IncrementIdentifier();
    Editor().IncrementIdentifier();
    EXPECT_EQ(LevelEditor::id, 3);
    Stroke({{5, 5}});
    EXPECT_EQ(Code(5, 5), 253);
    Editor().IncrementIdentifier();
    EXPECT_EQ(LevelEditor::id, 0);
}

TEST_F(PaintingTest, AStrokeForgetsTheMoveCountOfAnEarlierTrial) {
    OpenEditor();
    PaintOneMoveLevel();
    TryAndWin();
    Press(2);  // Retry: back to editing
    engine.RunSeconds(0.5);
    ASSERT_FALSE(Editor().IsTrying());
    Level().moves = 7;
    Level().timeCreated = "1700000000000";
    Paint(SpotType::Hole, {{6, 6}});
    EXPECT_EQ(Level().moves, 0);
    EXPECT_EQ(Level().timeCreated, "0");
    EXPECT_EQ(GameController::bestMovesForCurrentLevel, 0);
    EXPECT_EQ(Editor().gameController->numberOfMoves, 0);
}

TEST_F(PaintingTest, NothingIsPaintedThroughADialogOrDuringATrial) {
    OpenEditor();
    PaintOneMoveLevel();
    Editor().TryLevel();
    engine.RunSeconds(0.5);
    ASSERT_TRUE(Editor().IsTrying());
    Stroke({{0, 0}, {0, 1}});  // empty cells of the trial board: the blocker takes the ray
    EXPECT_EQ(Code(0, 0), 110);
    EXPECT_EQ(Code(0, 1), 110);
    GameObject::Find("Edit Button")->GetComponent<Button>()->Click();
    engine.Frame();
    ASSERT_FALSE(Editor().IsTrying());
    Editor().Paste();  // an empty clipboard: a dialog
    engine.Frame();
    ASSERT_TRUE(Shown());
    Stroke({{0, 0}});
    EXPECT_EQ(Code(0, 0), 110);
}

}  // namespace
}  // namespace pb::test
