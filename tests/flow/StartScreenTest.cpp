// "01 Start Screen" as the program builds it: the ball follows a short drag along one axis, a
// drag of 48 world units decides it, and only a push to the right into the goal enters the game.
#include "tests/flow/FlowFixture.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/ParticleEmitter.h"
#include "screens/StartScreenWhiteBall.h"

namespace pb::test {
namespace {

class StartScreenTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Open("01 Start Screen");
    }
    GameObject* Ball() { return GameObject::Find("White Ball"); }
    StartScreenWhiteBall& Script() { return *GameObject::Find("Start Screen Ball")->GetComponent<StartScreenWhiteBall>(); }
    Vec2 OnScreen(Vec2 world) { return Camera::main()->WorldToScreen({world.x, world.y, 0}); }
    // Presses on the ball and moves the finger `by` world units in steps, holding it there.
    void Hold(Vec2 by) {
        Vec2 from = Ball()->Position().xy();
        platform.input.PointerDown(OnScreen(from));
        engine.Frame();
        for (int i = 1; i <= 6; ++i) {
            platform.input.PointerMove(OnScreen(from + by * (i / 6.f)));
            engine.Frame();
        }
        held_ = from + by;
    }
    void Release() {
        platform.input.PointerUp(OnScreen(held_));
        engine.Frame();
    }
    Vec2 held_;
};

TEST_F(StartScreenTest, AShortDragMovesTheBallAlongOneAxisAndLettingGoRollsItBack) {
    struct Case {
        Vec2 by;
        Vec2 followed;  // where the ball is while the finger holds
    };
    for (Case c : {Case{{47, 0}, {7, 0}}, Case{{-47, 10}, {-87, 0}}, Case{{0, 47}, {-40, 47}}, Case{{20, -47}, {-40, -47}}}) {
        SCOPED_TRACE(testing::Message() << c.by.x << "," << c.by.y);
        Hold(c.by);
        EXPECT_NEAR(Ball()->Position().x, c.followed.x, 0.01);
        EXPECT_NEAR(Ball()->Position().y, c.followed.y, 0.01);
        engine.RunSeconds(0.25);  // held still: the ball has grown to show it is taken
        EXPECT_FLOAT_EQ(Ball()->localScale.x, StartScreenWhiteBall::PICKED_GROWTH);
        EXPECT_NEAR(Ball()->Position().x, c.followed.x, 0.01);
        Release();
        engine.RunSeconds(0.4);
        EXPECT_NEAR(Ball()->Position().x, StartScreenWhiteBall::REST_X, 0.01);
        EXPECT_NEAR(Ball()->Position().y, 0, 0.01);
        EXPECT_FLOAT_EQ(Ball()->localScale.x, 1);
    }
    engine.RunSeconds(1.5);
    EXPECT_EQ(engine.CurrentScreen(), "01 Start Screen");
}

TEST_F(StartScreenTest, APushOf48ToTheRightRollsTheBallIntoTheGoalAndANewPlayerIntoTheFirstLevel) {
    RunTimeValues::currentLevel = 5;
    Hold({48, 48});  // a tie counts as horizontal
    EXPECT_TRUE(Script().inputLocked);
    Release();
    engine.RunSeconds(0.4);
    EXPECT_NEAR(Ball()->Position().x, StartScreenWhiteBall::GOAL_X, 0.01);
    EXPECT_EQ(platform.audio.CountOf("ball-move-1"), 1);
    // The goal flashes where the ball came to rest.
    bool flashed = false;
    for (auto& o : engine.Objects())
        if (auto* effect = o->GetComponent<ParticleEmitter>(); effect && !o->IsTemplate() && effect->IsAlive())
            flashed |= std::abs(o->Position().x - StartScreenWhiteBall::GOAL_X) < 1;
    EXPECT_TRUE(flashed);
    EXPECT_EQ(platform.audio.CountOf("shimmer"), 1);
    // The ball is in the goal: a second push starts nothing more.
    Hold({60, 0});
    Release();
    EXPECT_TRUE(engine.RunUntil([&] { return engine.CurrentScreen() == "Semi Gameplay"; }, 120));
    EXPECT_EQ(RunTimeValues::currentLevel, 0);
    EXPECT_EQ(platform.audio.CountOf("ball-move-1"), 1);
}

TEST_F(StartScreenTest, APlayerWithAResultOnTheSecondLevelGoesToTheMap) {
    GameDataManagement::SaveLevelData(World::Levels()[1].checksum, 3);
    RunTimeValues::currentLevel = 5;
    Hold({60, 0});
    Release();
    EXPECT_TRUE(engine.RunUntil([&] { return engine.CurrentScreen() == "02 Levels"; }, 120));
    EXPECT_EQ(RunTimeValues::currentLevel, 5);
}

TEST_F(StartScreenTest, AnyOtherDecidedDragRollsTheBallBackAndIgnoresTheRestOfIt) {
    for (Vec2 by : {Vec2{0, 48}, Vec2{0, -60}, Vec2{-48, 0}}) {
        SCOPED_TRACE(testing::Message() << by.x << "," << by.y);
        Hold(by);
        EXPECT_TRUE(Script().inputLocked);
        // Going on to the right in the same drag no longer counts.
        platform.input.PointerMove(OnScreen(held_ + Vec2{100, 0}));
        engine.Frame();
        engine.RunSeconds(0.3);
        EXPECT_NEAR(Ball()->Position().x, StartScreenWhiteBall::REST_X, 0.01);
        EXPECT_NEAR(Ball()->Position().y, 0, 0.01);
        held_ = held_ + Vec2{100, 0};
        Release();
    }
    engine.RunSeconds(1.5);
    EXPECT_EQ(engine.CurrentScreen(), "01 Start Screen");
}

TEST_F(StartScreenTest, ATouchBesideTheBallTakesNothing) {
    platform.input.PointerDown(OnScreen({-40, 120}));
    engine.Frame();
    platform.input.PointerMove(OnScreen({60, 120}));
    engine.Frame();
    platform.input.PointerUp(OnScreen({60, 120}));
    engine.RunSeconds(1.5);
    EXPECT_FALSE(Script().whiteBallMovementEnabled);
    EXPECT_NEAR(Ball()->Position().x, StartScreenWhiteBall::REST_X, 0.01);
    EXPECT_EQ(engine.CurrentScreen(), "01 Start Screen");
}

}  // namespace
}  // namespace pb::test
