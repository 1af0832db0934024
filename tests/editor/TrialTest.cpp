// Trying a level: the pair checks and their dialogs, a level without a goal, the win that opens
// the completion dialog (with the fewest possible moves found meanwhile), and the ways back to
// editing; and the two ways into the editor from the play screen.
#include "tests/editor/EditorFixture.h"

#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/Graphics.h"
#include "screens/InputField.h"

namespace pb::test {
namespace {

class TrialTest : public EditorTest {
protected:
    const char* Question() { return Shown() ? Shown()->question.c_str() : ""; }
    // Waits (in frames of real time for the search's thread) until the dialog's text holds `part`.
    bool QuestionShows(const std::string& part) {
        for (int i = 0; i < 600; ++i) {
            if (Panel().question && Panel().question->text.find(part) != std::string::npos) return true;
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
};

TEST_F(TrialTest, UnpairedBallsAreLaidOutBehindADialogWhoseOnlyWayIsBackToEditing) {
    struct Case {
        SpotType colour;
        int balls;
        const char* logged;
        const char* text;
    } cases[] = {
        {SpotType::RedBall, 3, "Invalid red pairs.", "Red balls can only be in pairs. Check the symbols on the red balls."},
        {SpotType::BlueBall, 1, "Invalid blue pairs.",
         "Blue balls can only be in pairs. Check the symbols on the blue balls."},
    };
    for (const Case& c : cases) {
        OpenEditor();
        PaintOneMoveLevel();
        TapTool(c.colour);
        for (int i = 0; i < c.balls; ++i) Stroke({{6, i}});
        Log::Clear();
        Editor().TryLevel();
        engine.Frame();
        EXPECT_TRUE(Log::Contains(c.logged));
        ASSERT_TRUE(Shown());
        EXPECT_EQ(Shown()->question, c.text);
        EXPECT_FALSE(Shown()->animate);
        ASSERT_TRUE(Shown()->button1Details);
        EXPECT_EQ(Shown()->button1Details->buttonTitle, "Return");
        EXPECT_EQ(Shown()->button1Details->sound, SFX::Back);
        EXPECT_FALSE(Shown()->button2Details);
        // The level is on the board all the same.
        EXPECT_TRUE(Editor().IsTrying());
        EXPECT_FALSE(LevelBuilder::Instance->allBoardObjects.empty());
        Press(1);
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(Editor().IsTrying());
        EXPECT_TRUE(LevelBuilder::Instance->allBoardObjects.empty());
        EXPECT_TRUE(Editor().gameController->gameIsComlete) << "the controller is paused while editing";
    }
}

TEST_F(TrialTest, BothPairChecksFailingShowTheBlueDialog) {
    OpenEditor();
    PaintOneMoveLevel();
    Paint(SpotType::RedBall, {{6, 0}});
    Paint(SpotType::BlueBall, {{6, 2}});
    Editor().TryLevel();
    engine.Frame();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->question, "Blue balls can only be in pairs. Check the symbols on the blue balls.");
}

TEST_F(TrialTest, ALevelWithoutAGoalIsTriedButOnlyLogged) {
    OpenEditor();
    Paint(SpotType::WhiteBall, {{2, 2}});
    Paint(SpotType::Hole, {{2, 3}});
    Editor().TryLevel();
    engine.RunSeconds(0.3);
    EXPECT_TRUE(Log::Contains("Level does not have a goal."));
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Editor().IsTrying());
    EXPECT_NE(GameObject::Find("Trial Hint")->GetComponent<Label>()->text.find("no goal"), std::string::npos);
    Drag(2, 2, {96, 0});
    EXPECT_EQ(Editor().gameController->numberOfMoves, 1);
    EXPECT_FALSE(Editor().gameController->levelCleared);
}

TEST_F(TrialTest, AWinOpensTheCompletionDialogWithTheFewestMovesBesideThePlayers) {
    OpenEditor();
    // Won in one push; the player goes the long way round first: push up, back down, then in.
    Paint(SpotType::Hole, {{2, 3}});
    PaintOneMoveLevel();
    Editor().TryLevel();
    engine.RunSeconds(0.5);
    Drag(3, 3, {0, 96});
    Drag(2, 3, {0, -96});
    Drag(3, 3, {96, 0});
    ASSERT_TRUE(Editor().gameController->levelCleared);
    ASSERT_TRUE(Shown());
    const std::string question = Shown()->question;
    bool cheered = false;
    for (const char* cheer : ClearLevelEditorModal::CHEERS) cheered |= question.rfind(std::string(cheer) + "\n\n", 0) == 0;
    EXPECT_TRUE(cheered) << question;
    EXPECT_NE(question.find("You can now publish your level!"), std::string::npos);
    EXPECT_NE(question.find("You: 3 moves"), std::string::npos);
    EXPECT_EQ(Shown()->button1Details->buttonTitle, "\xef\x85\xa7 Publish");
    EXPECT_EQ(Shown()->button2Details->buttonTitle, "\xef\xa6\x9a Retry");
    ASSERT_TRUE(Shown()->inputDetails);
    EXPECT_EQ(Shown()->inputDetails->placeholder, "Level Title");
    EXPECT_TRUE(QuestionShows("You: 3 moves, best possible: 1")) << Panel().question->text;

    // Naming the level names the record; an emptied field gives the old name back.
    Tap(Panel().input->gameObject());
    // A keyboard's space bar types a space: in the field it is no undo of the trial's moves.
    for (const char* piece : {"Round", " ", "the", " ", "block"}) {
        bool space = std::string(piece) == " ";
        if (space) platform.input.KeyDown(Key::Space);
        platform.input.Type(piece);
        engine.Frame();
        if (space) platform.input.KeyUp(Key::Space);
    }
    EXPECT_EQ(Level().title, "Round the block");
    EXPECT_EQ(Editor().gameController->numberOfMoves, 3);
    Panel().input->SetText("");
    EXPECT_EQ(Level().title, "Level Title");

    // Retry goes back to editing: the level must be cleared again before it is offered.
    Press(2);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Editor().IsTrying());
    EXPECT_EQ(Code(3, 4), 310) << "the painted board is as it was";
}

TEST_F(TrialTest, TheTrialBarUndoesRestartsAndReturns) {
    OpenEditor();
    Paint(SpotType::Hole, {{2, 3}});
    PaintOneMoveLevel();
    Editor().TryLevel();
    engine.RunSeconds(0.5);
    Drag(3, 3, {0, 96});
    EXPECT_EQ(Editor().gameController->numberOfMoves, 1);
    PressNamed("Undo Button");
    engine.RunSeconds(0.5);
    EXPECT_EQ(Editor().gameController->numberOfMoves, 0) << "an undo in the editor takes the move back, free";
    Drag(3, 3, {0, 96});
    PressNamed("Restart Button");
    engine.RunSeconds(0.5);
    EXPECT_EQ(Editor().gameController->numberOfMoves, 0);
    EXPECT_TRUE(Editor().IsTrying());
    PressNamed("Edit Button");
    EXPECT_FALSE(Editor().IsTrying());
    EXPECT_TRUE(GameObject::Find("Palette")->ActiveSelf());
}

// From the level-clear dialog of the play screen: the editor opens on a copy of the level just
// played, and the back action (off while that dialog is open) is on again.
TEST_F(TrialTest, MakeYourOwnLevelsEditsACopyOfTheLevelJustPlayed) {
    Open("Levels");
    RunTimeValues::currentLevel = 2;
    SharedLevelIndex::Game().Value = 2;
    ScreenManager::Instance()->LoadScene(ScreenNames::GAMEPLAY);
    engine.RunSeconds(1);
    const LevelInfo played = World::Levels()[2];
    // The play screen centres its board: the ball is where the builder put it.
    Vec2 ball = Camera::main()->WorldToScreen(LevelBuilder::Instance->levelGrids[2][4]->gameObject()->Position());
    platform.input.PointerDown(ball);
    engine.Frame();
    for (int i = 1; i <= 8; ++i) {
        platform.input.PointerMove(ball + Vec2{12.f * i, 0});
        engine.Frame();
    }
    platform.input.PointerUp(ball + Vec2{96, 0});
    engine.RunSeconds(1.5);
    ASSERT_TRUE(GameController::Instance->levelCleared);
    ASSERT_TRUE(ScreenManager::DisableBackButton);
    GameObject* tryEditor = Panel().tryLevelEditorButton;
    ASSERT_TRUE(tryEditor && tryEditor->ActiveInHierarchy());
    Tap(tryEditor);
    EXPECT_FALSE(ScreenManager::DisableBackButton);
    engine.RunSeconds(1);
    ASSERT_EQ(engine.CurrentScreen(), "07 Level Editor New");
    EXPECT_EQ(Level().title, "Copied level.");
    EXPECT_EQ(Level().data, played.data);
    EXPECT_EQ(Level().numberOfPlays, 1);
    EXPECT_FALSE(RunTimeValues::levelToEditFromGameplay);
    // A copy: painting it leaves the catalogue's level alone.
    Paint(SpotType::Goal, {{0, 0}});
    EXPECT_EQ(World::Levels()[2].data, played.data);
}

TEST_F(TrialTest, BothEditorScreensAreTheEditorAndCreateOpensIt) {
    Open("Levels");
    Tap(GameObject::Find("Create Button"));
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "07 Level Editor New");
    EXPECT_TRUE(LevelEditor::instance);
    EXPECT_EQ(Level().data, DefaultLevelGrid()) << "a new level is an empty board";
    OpenEditor(ScreenNames::LEVEL_EDITOR);
    PaintOneMoveLevel();
    TryAndWin();
    EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace pb::test
