// The destroyer on the real play screen: the mode, the stored count and its label, the shop
// when none is left, destroying a black ball by touch, and where the control shows.
#include <gtest/gtest.h>

#include "assets/SoundNames.h"
#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "level/RunTimeValues.h"
#include "platform/Log.h"
#include "play/BlackBallDestroyer.h"
#include "tests/play/PlayFixture.h"

namespace pb::test {
namespace {

class BlackBallDestroyerTest : public PlayFixture {
protected:
    // One row holds all that the tests need: a white ball, a black ball beside it and an empty
    // hole, which Row shows as "WB.".
    void SetUp() override { Load(Board({"220 230 200"})); }
    BlackBallDestroyer* Destroyer() const { return screen.destroyer; }
    std::string Label() const { return Destroyer()->destroyerText->text; }
    void Touch(int row, int col) {
        Press(CentreOf(row, col));
        Release();
        Rest();
    }
};

// The limit of 99 belongs to the label alone: a count of 120 is stored and read back as 120.
TEST_F(BlackBallDestroyerTest, TheLabelShowsTheStoredCountPlusAtZeroAndNinetyNineAtMost) {
    EXPECT_EQ(Label(), "3");  // a fresh install
    struct Case {
        int count;
        const char* label;
    } cases[] = {{0, "+"}, {1, "1"}, {99, "99"}, {120, "99"}};
    for (const Case& c : cases) {
        // With an argument this static function stores the count; without one it reads it back.
        // The label is then refreshed by its own call.
        BlackBallDestroyer::destroyer(c.count);
        Destroyer()->SetDestroyerString();
        EXPECT_EQ(Label(), c.label) << c.count;
        EXPECT_EQ(GameDataManagement::LoadDestroyer(), c.count);
    }
}

TEST_F(BlackBallDestroyerTest, GiftsAddToTheStoreAtOnce) {
    BlackBallDestroyer::destroyer(1);
    // A full set is three, added to what is there: 1 becomes 4, and the single one below makes 5.
    Destroyer()->GetFullSetOfDestroyers();
    EXPECT_TRUE(Log::Contains("Getting 3 Destroyers"));
    EXPECT_EQ(BlackBallDestroyer::destroyer(), 4);
    Destroyer()->GetDestroyers(1);
    EXPECT_TRUE(Log::Contains("Getting 1 Destroyers"));
    EXPECT_EQ(GameDataManagement::LoadDestroyer(), 5);
    EXPECT_EQ(Label(), "5");
    // The count is never cached: a change made elsewhere is read the next time.
    GameDataManagement::SaveDestoryer(7);
    EXPECT_EQ(BlackBallDestroyer::destroyer(), 7);
}

TEST_F(BlackBallDestroyerTest, WithNoneLeftTheButtonOpensTheShopAndTheModeStaysOff) {
    BlackBallDestroyer::destroyer(0);
    int shopOpened = 0;
    Destroyer()->outOfDestroyers.push_back([&] { ++shopOpened; });
    Destroyer()->ToggleMode();
    // The mode must stay off, or the touch below would remove the ball with a destroyer the player
    // does not have.
    EXPECT_FALSE(BlackBallDestroyer::blackBallDestructionMode);
    EXPECT_EQ(shopOpened, 1);
    Touch(0, 1);  // an ordinary black-ball touch
    EXPECT_EQ(Row(0).substr(0, 3), "WB.");
    EXPECT_EQ(Played(sounds::BLACK_BALL_ERROR), 1);
}

TEST_F(BlackBallDestroyerTest, TheLastDestroyerRemovesTheTouchedBlackBall) {
    BlackBallDestroyer::destroyer(1);
    int destroyed = 0;
    // The event is static and outlives this test, while the callback refers to a local counter, so
    // the listener has to be taken off again. The owner and the name identify it, which is why the
    // callback can be left empty when unregistering.
    GameController::onDestroyBallEvent.RegisterListener({this, "count", [&] { ++destroyed; }});
    Destroyer()->ToggleMode();
    ASSERT_TRUE(BlackBallDestroyer::blackBallDestructionMode);
    // The reference turns false once the ball is destroyed, so it can still be tested after the
    // touch.
    Ref<BallScript> black = BallAt(0, 1);
    Touch(0, 1);
    GameController::onDestroyBallEvent.UnregisterListener({this, "count", {}});
    EXPECT_FALSE(black);
    // Only the ball goes; its cell stays on the board as an empty hole.
    EXPECT_EQ(Row(0).substr(0, 3), "W..");
    EXPECT_EQ(BlackBallDestroyer::destroyer(), 0);
    EXPECT_EQ(Label(), "+");
    // Using a destroyer ends the mode without another press of the button.
    EXPECT_FALSE(BlackBallDestroyer::blackBallDestructionMode);
    EXPECT_EQ(Played(sounds::EXPLOSION), 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(Log::Contains("Event: A ball was destroyed"));
    // Not a move: nothing counted, nothing to undo.
    EXPECT_EQ(controller->numberOfMoves, 0);
    EXPECT_TRUE(controller->undoStack.empty());
    // The white ball can now go where the black one was.
    Swipe(0, 0, Direction::Right);
    // The white ball moves one cell to the right, which shows that the board's state was cleared
    // along with the picture of the black ball.
    EXPECT_EQ(Row(0).substr(0, 3), ".W.");
}

TEST_F(BlackBallDestroyerTest, TheExplosionPlaysInFrontOfTheBallAndGoesWhenPlayedOut) {
    Destroyer()->ToggleMode();
    Vec3 where = CentreOf(0, 1);
    Press(where);
    // One frame after the press, with the pointer still down, the explosion must exist: it starts
    // on the press and does not wait for the release.
    engine.Frame();
    GameObject* explosion = GameObject::Find("Explosion");
    ASSERT_NE(explosion, nullptr);
    // A smaller z lies further in front. The explosion is 20 ahead of the ball, which itself rests
    // 1 ahead of its cell, so with the cell at z 0 it is expected near -21.
    EXPECT_NEAR(explosion->Position().z, where.z - 20 - 1, 1.5f);  // the ball rests at -1
    EXPECT_GT(explosion->GetComponent<ParticleEmitter>()->ParticleCount(), 0);
    Release();
    engine.RunSeconds(2);
    EXPECT_EQ(GameObject::Find("Explosion"), nullptr);
}

TEST_F(BlackBallDestroyerTest, InDestructionModeAWhiteBallIsPickedAsUsual) {
    Destroyer()->ToggleMode();
    Press(CentreOf(0, 0));
    EXPECT_TRUE(controller->whiteBallMovementEnabled);
    EXPECT_TRUE(BlackBallDestroyer::blackBallDestructionMode);
    Release();
    Rest();
    // The count is still the three of a fresh install: picking a white ball costs nothing.
    EXPECT_EQ(BlackBallDestroyer::destroyer(), 3);
}

TEST_F(BlackBallDestroyerTest, TheModePulsesTheBombAndOpensTheDescriptionUntilTurnedOff) {
    GameObject* bomb = Destroyer()->bomb;
    GameObject* description = Destroyer()->description;
    EXPECT_NEAR(description->localScale.x, 0.01f, 1e-4);  // collapsed when created
    // and drawn so: its text is squeezed to nothing, not shown at full width.
    auto drawn = [&] { return platform.renderer.TextOf("Destroyer Description"); };
    // The lookup is made anew at each call, so later checks see what was drawn last. It can come
    // back empty, hence this assertion before its first use.
    ASSERT_TRUE(drawn());
    EXPECT_NEAR(drawn()->stretch, 0.01f, 1e-3);
    Destroyer()->ToggleMode();
    ASSERT_NE(Destroyer()->sparkClone, nullptr);
    EXPECT_TRUE(Destroyer()->sparkClone->isPlaying());
    EXPECT_EQ(Destroyer()->sparkClone->gameObject()->localPosition, Vec3(22, 30, -30));
    // After 0.7 seconds the bomb is at its largest, 1.1, and the description is fully open.
    // Another 0.7 brings the bomb back to 1, so one pulse takes 1.4 seconds, and changing its
    // timing means changing these waits.
    engine.RunSeconds(0.7);
    EXPECT_NEAR(bomb->localScale.x, 1.1f, 0.02f);
    EXPECT_NEAR(description->localScale.x, 1.0f, 0.02f);
    EXPECT_NEAR(drawn()->stretch, 1.0f, 0.02f);
    engine.RunSeconds(0.7);
    EXPECT_NEAR(bomb->localScale.x, 1.0f, 0.02f);  // and back, over and over

    Destroyer()->TurnOff();
    EXPECT_FALSE(BlackBallDestroyer::blackBallDestructionMode);
    EXPECT_FALSE(Destroyer()->sparkClone->isPlaying());
    // The 0.6 seconds let the bomb return to its resting size and the description collapse. Both
    // have stopped by then, so the tolerance is tighter than during the pulse.
    engine.RunSeconds(0.6);
    EXPECT_NEAR(bomb->localScale.x, 1.0f, 1e-3);
    EXPECT_NEAR(description->localScale.x, 0.01f, 1e-3);
    Destroyer()->TurnOff();  // already off: stays off
    EXPECT_FALSE(BlackBallDestroyer::blackBallDestructionMode);
}

TEST_F(BlackBallDestroyerTest, TheControlShowsFromTheFourthLevelOnBoardsWithABlackBall) {
    struct Case {
        int level;
        bool blackBall;
        bool shown;
    } cases[] = {{2, true, false}, {3, true, true}, {10, false, false}, {0, true, false}};
    // Levels are counted from 0, so 3 is the fourth. Level 2 is one too early even with a black
    // ball, and level 10 is late enough but has none.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << (c.blackBall ? " with" : " without") << " black");
        // The level is set before the board is loaded and the control asked to show, because the
        // outcome depends on both.
        RunTimeValues::currentLevel = c.level;
        Load(Board({c.blackBall ? "220 230" : "220 200"}));
        GameObject* control = Destroyer()->gameObject();
        // The place is noted before showing, since a control that may show must end there at full
        // size, while a hidden one is moved far off the board to 9999 on each axis.
        Vec3 rest = control->Position();
        Destroyer()->ShowDestroyerIfPossible();
        // The check waits until the control's entrance has ended; earlier, its size could still be
        // changing.
        engine.RunSeconds(1.1);
        if (c.shown) {
            EXPECT_EQ(control->Position(), rest);
            EXPECT_NEAR(control->localScale.x, 1.0f, 1e-3);
        } else {
            EXPECT_EQ(control->Position(), Vec3(9999, 9999, 9999));
        }
    }
}

TEST_F(BlackBallDestroyerTest, AFreshControlStartsWithTheModeOff) {
    Destroyer()->ToggleMode();
    ASSERT_TRUE(BlackBallDestroyer::blackBallDestructionMode);
    // The mode is a static value and would outlast the old screen, so the new control has to reset
    // it. Otherwise the first touch of a black ball on the next board would use up a destroyer.
    Load(Board({"220 230 200"}));
    EXPECT_FALSE(BlackBallDestroyer::blackBallDestructionMode);
}

}  // namespace
}  // namespace pb::test
