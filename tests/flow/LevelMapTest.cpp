// "02 Levels", the level map, as the program builds it: page width by screen shape, paging by
// drag, swipe and keys within the strip's ends, the page of the last win, the stars of each box
// and the pop of the newest, taps that play and swipes that do not, lives, the lock and the way
// back.
#include <cmath>

#include "engine/Graphics.h"
#include "engine/UI.h"
#include "layout/LayoutElements.h"
#include "progress/LevelLocker.h"
#include "progress/UnlockLevelsPopup.h"
#include "screens/PopupPresentation.h"
#include "tests/flow/MapFixture.h"

namespace pb::test {
namespace {

class LevelMapTest : public MapTest {
protected:
    void OpenMap(double settle = 1.0) { Open("02 Levels", settle); }
    float StripX() { return Tables()->localPosition.x; }
    Vec2 BoxAt(int level) { return Box(level).gameObject()->Position().xy(); }
};

TEST_F(LevelMapTest, PagesAreAsWideAsTheScreenShapeAsks) {
    struct Case {
        float width, height, step;
    };
    for (Case c : {Case{1080, 1920, 640}, Case{640, 960, 640}, Case{1536, 2048, 720}, Case{2000, 1000, 1280},
                   Case{3000, 1000, 1280}}) {
        EXPECT_FLOAT_EQ(LevelsScript::StepSizeFor(c.width, c.height), c.step) << c.width << " x " << c.height;
    }
    EXPECT_TRUE(Log::Contains("AspectRatio: "));
    // On a tablet the pages lie that far apart, and a page turn goes that far.
    platform.renderer.outputSize = {1536, 2048};
    OpenMap();
    EXPECT_FLOAT_EQ(Map().stepSize, 720);
    EXPECT_FLOAT_EQ(GameObject::Find("Page 2")->localPosition.x, 720);
    Map().MoveRight();
    engine.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(StripX(), -720);
}

TEST_F(LevelMapTest, OpensOnThePageOfTheLevelAfterTheLastWin) {
    struct Case {
        int lastWon, current, page;
    };
    for (Case c : {Case{-1, 0, 0}, Case{23, 23, 0}, Case{24, 24, 1}, Case{49, 49, 2}, Case{99, 99, 3}, Case{10, 30, 0}}) {
        SCOPED_TRACE(testing::Message() << c.lastWon << ", current " << c.current);
        RunTimeValues::lastFinishedLevel = c.lastWon;
        RunTimeValues::currentLevel = c.current;
        OpenMap(0.05);
        EXPECT_EQ(Map().CurrentPage(), 0);  // it waits a moment before turning
        engine.RunSeconds(0.8);
        EXPECT_EQ(Map().CurrentPage(), c.page);
        EXPECT_FLOAT_EQ(StripX(), -640.f * float(c.page));
    }
}

TEST_F(LevelMapTest, ADragTurnsThePageOnlyPastTheThresholdAndNeverPastTheEnds) {
    OpenMap();
    struct Case {
        float dx;
        int page;  // after the drag
    };
    // From the first page: a pull back stays; 50 is not enough; 51 turns; then on to the last,
    // where a further swipe stays; and back.
    for (Case c : {Case{80, 0}, Case{-50, 0}, Case{-51, 1}, Case{-200, 2}, Case{-60, 3}, Case{-300, 3}, Case{51, 2}}) {
        SCOPED_TRACE(c.dx);
        Drag({0, 300}, c.dx);
        engine.RunSeconds(0.4);
        EXPECT_EQ(Map().CurrentPage(), c.page);
        EXPECT_FLOAT_EQ(StripX(), -640.f * float(c.page));  // snapped back to rest
    }
    EXPECT_EQ(engine.CurrentScreen(), "02 Levels");
}

TEST_F(LevelMapTest, TheStripFollowsTheFingerButStopsShortOfTheEnds) {
    OpenMap();
    Drag({0, 300}, 30, false);
    EXPECT_FLOAT_EQ(StripX(), 30);
    platform.input.PointerMove(OnScreen({300, 300, 0}));
    engine.Frame();
    EXPECT_FLOAT_EQ(StripX(), LevelsScript::PULL_PAST_FIRST);
    platform.input.PointerUp(OnScreen({300, 300, 0}));
    engine.RunSeconds(0.4);
    EXPECT_FLOAT_EQ(StripX(), 0);

    Map().MoveRight(3);
    engine.RunSeconds(0.6);
    Drag({0, 300}, -200, false);
    EXPECT_FLOAT_EQ(StripX(), -3 * 640.f - LevelsScript::PULL_PAST_LAST);
    platform.input.PointerUp(OnScreen({-200, 300, 0}));
    engine.RunSeconds(0.4);
    EXPECT_FLOAT_EQ(StripX(), -3 * 640.f);
}

TEST_F(LevelMapTest, ArrowKeysAndThePageButtonsTurnPages) {
    OpenMap();
    auto press = [&](Key key) {
        platform.input.KeyDown(key);
        engine.Frame();
        platform.input.KeyUp(key);
        engine.RunSeconds(0.6);
    };
    EXPECT_FALSE(GameObject::Find("Previous Page"));  // hidden on the first page
    press(Key::Right);
    EXPECT_EQ(Map().CurrentPage(), 1);
    EXPECT_FLOAT_EQ(StripX(), -640);
    for (int i = 0; i < 3; ++i) press(Key::Right);
    EXPECT_EQ(Map().CurrentPage(), 3);
    EXPECT_FALSE(GameObject::Find("Next Page"));
    press(Key::Left);
    EXPECT_EQ(Map().CurrentPage(), 2);
    Tap(GameObject::Find("Previous Page"));
    engine.RunSeconds(0.6);
    EXPECT_EQ(Map().CurrentPage(), 1);
    Tap(GameObject::Find("Next Page"));
    engine.RunSeconds(0.6);
    EXPECT_EQ(Map().CurrentPage(), 2);
    EXPECT_FLOAT_EQ(StripX(), -1280);
    // The dots and the caption show the page.
    EXPECT_EQ(GameObject::Find("Page Caption")->GetComponent<Label>()->text, "LEVELS 51 \xe2\x80\x93 75");
    EXPECT_EQ(GameObject::Find("Page Dot 3")->GetComponent<SpriteRenderer>()->color, layout::GOLD);
    EXPECT_NE(GameObject::Find("Page Dot 1")->GetComponent<SpriteRenderer>()->color, layout::GOLD);
}

TEST_F(LevelMapTest, ATapPlaysTheBoxsLevelButADragThatEndsOnABoxOpensNothing) {
    OpenMap();
    Vec2 seven = BoxAt(6);
    // Pressed on box 7 and moved a little: the box travels with the finger and the finger is
    // still on it when lifted, but a swipe opens nothing.
    Drag(seven, 30);
    EXPECT_TRUE(LevelsScript::isSwiping);
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "02 Levels");
    EXPECT_FALSE(LevelsScript::isSwiping);
    EXPECT_TRUE(Log::Contains("Load level 6"));  // the level was chosen all the same
    TapWorld(BoxAt(6));
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "Semi Gameplay");
    EXPECT_EQ(RunTimeValues::currentLevel, 6);
    EXPECT_TRUE(LevelLocker::levelBoxes.empty());
}

TEST_F(LevelMapTest, WithNoLivesLeftATapDoesNothing) {
    GameDataManagement::SaveLives(0);
    RunTimeValues::currentLevel = 2;
    OpenMap();
    TapWorld(BoxAt(4));
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "02 Levels");
    EXPECT_EQ(RunTimeValues::currentLevel, 2);
    EXPECT_EQ(GameObject::Find("Lives Count")->GetComponent<Label>()->text, "0");
}

TEST_F(LevelMapTest, EachBoxShowsTheStarsOfItsResult) {
    auto& levels = World::Levels();
    struct Case {
        int result, stars;
    };
    const Case cases[] = {{0, 0}, {-1, 1}, {7, 1}, {9999, 1}, {10000, 2}, {19999, 2}, {20000, 3}};
    for (int i = 0; i < int(std::size(cases)); ++i)
        if (cases[i].result) GameDataManagement::SaveLevelData(levels[i].checksum, cases[i].result);
    OpenMap();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].result);
        LevelBoxScript& box = Box(i);
        EXPECT_EQ(box.stars, cases[i].stars);
        GameObject* stars[] = {box.star1, box.star2, box.star3};
        for (int s = 0; s < 3; ++s) EXPECT_EQ(stars[s]->ActiveSelf(), s < cases[i].stars) << "star " << s + 1;
        EXPECT_FALSE(box.Celebrates());
    }
    // The catalogue has 60 levels: the boxes after them are put away.
    EXPECT_TRUE(GameObject::Find("60"));
    EXPECT_FALSE(GameObject::Find("61"));
    EXPECT_FALSE(GameObject::Find("Box 61"));
}

TEST_F(LevelMapTest, TheNewestWinPopsItsStarsWhileTheNextLevelIsUnplayed) {
    auto& levels = World::Levels();
    for (int i : {0, 1, 2, 3}) GameDataManagement::SaveLevelData(levels[i].checksum, 2);
    GameDataManagement::SaveLevelData(levels[59].checksum, 1);
    struct Case {
        int lastWon;
        bool pops;
    };
    // Level 4 won last with 5 unplayed pops; level 2 won last with 3 played does not; the last
    // level has no next one, so it pops.
    for (Case c : {Case{3, true}, Case{1, false}, Case{59, true}, Case{4, false}}) {
        SCOPED_TRACE(c.lastWon);
        platform.audio.played.clear();
        RunTimeValues::lastFinishedLevel = c.lastWon;
        OpenMap(0.3);
        LevelBoxScript& box = Box(c.lastWon);
        EXPECT_EQ(box.Celebrates(), c.pops);
        if (c.pops) {
            // The stars start from nothing and come in one after the other.
            EXPECT_FLOAT_EQ(box.star1->localScale.x, 0);
            engine.RunSeconds(0.35);
            EXPECT_GT(box.star1->localScale.x, 0);
            EXPECT_FLOAT_EQ(box.star2->localScale.x, 0);
        }
        engine.RunSeconds(1.5);
        EXPECT_FLOAT_EQ(box.star1->localScale.x, 1);
        EXPECT_FLOAT_EQ(box.star3->localScale.x, 1);
        EXPECT_EQ(platform.audio.CountOf("shimmer"), c.pops ? 1 : 0);
        for (int other = 0; other < MapTest::LEVELS; ++other) {
            if (other != c.lastWon) {
                EXPECT_FALSE(Box(other).Celebrates()) << other;
            }
        }
    }
}

TEST_F(LevelMapTest, ALockedBoxShowsItsLockAndOpensTheUnlockPopup) {
    OpenMap();
    LevelBoxScript& box = Box(2);
    box.LockLevel();
    EXPECT_FALSE(box.levelNumberText->gameObject()->ActiveSelf());
    EXPECT_FALSE(box.star1->Parent()->ActiveSelf());
    EXPECT_FALSE(box.iconClock->Parent()->ActiveSelf());
    EXPECT_TRUE(box.gameObject()->FindChild("Container - Level/Container - Lock")->ActiveSelf());
    EXPECT_FLOAT_EQ(box.gameObject()->FindChild("Container - Level")->GetComponent<SpriteRenderer>()->color.a, 0);

    GameObject* popup = UnlockLevelsPopup::Instance->gameObject();
    // A swipe over it opens nothing.
    Drag(BoxAt(2), 30);
    engine.RunSeconds(0.5);
    EXPECT_FALSE(popup::IsShown(popup));
    EXPECT_TRUE(Log::Contains("Locked level 2"));

    RunTimeValues::currentLevel = 9;
    TapWorld(BoxAt(2));
    engine.RunSeconds(0.1);
    EXPECT_NE(box.gameObject()->localEulerAngles.z, 0);  // it shakes
    EXPECT_EQ(platform.audio.CountOf("black-ball-error"), 1);
    engine.RunSeconds(0.6);
    EXPECT_TRUE(popup::IsShown(popup));
    EXPECT_FLOAT_EQ(popup->localScale.x, 1);
    EXPECT_EQ(UnlockLevelsPopup::Instance->pressedLevel, 2);
    EXPECT_EQ(RunTimeValues::currentLevel, 9);
    Tap(GameObject::Find("OK Button"));
    engine.RunSeconds(0.3);
    EXPECT_FALSE(popup::IsShown(popup));
    EXPECT_EQ(engine.CurrentScreen(), "02 Levels");
    // Closed by its own button it stays on the popup stack, so the back key closes it once more
    // before it leaves the map.
    EXPECT_EQ(ScreenManager::popups.size(), 1u);
    PressBack();
    EXPECT_FALSE(popup::IsShown(popup));
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "02 Levels");
    PressBack();
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "Levels");
}

TEST_F(LevelMapTest, BackLeavesForLevelsWithTheFirstLevelCurrent) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        RunTimeValues::currentLevel = 7;
        OpenMap();
        if (byKey)
            PressBack();
        else
            Tap(GameObject::Find("Back Button"));
        engine.RunSeconds(1);
        EXPECT_EQ(engine.CurrentScreen(), "Levels");
        EXPECT_EQ(RunTimeValues::currentLevel, byKey ? 7 : 0);
    }
}

}  // namespace
}  // namespace pb::test
