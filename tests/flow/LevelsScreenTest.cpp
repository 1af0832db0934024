// "Levels" as the program builds it: the strip's tiles and marks, the preview's redraws, and
// play.
#include "tests/flow/FlowFixture.h"

#include <algorithm>
#include <cmath>

#include "app/NewLevelsNoticeLayout.h"
#include "community/CloudInitializer.h"
#include "community/LevelPreviewTable.h"
#include "community/LevelSpot3D.h"
#include "engine/Graphics.h"
#include "engine/Widgets.h"
#include "layout/GameEvent.h"
#include "level/RunTimeValues.h"
#include "progress/MinimapLevelStatus.h"

namespace pb::test {
namespace {

// Runs the "Levels" screen through the engine's own frames and reads back what the scene objects,
// the last drawn frame, the audio and the stored progress hold. A test first sets up the level
// list or the saved results, then opens the screen, steers it by a strip page, the shared index, a
// preview step or a tap, and lets engine time pass before it checks. That order matters: the tests
// that change levels, results or the stored mode do so before the screen opens. The level list,
// the shared index and the run-time flags are reached through static calls, so test and screen
// work on the same state.
bool Near(Color a, Color b) {
    // Each channel, alpha included, may be off by less than 0.001, so rounding left by a fade
    // passes: 0.5 matches 0.5005 but not 0.502.
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
           std::fabs(a.a - b.a) < 1e-3f;
}

// Each helper looks its object up afresh, so none holds a pointer across a screen change. Status,
// Preview and Strip use the result of the lookup at once: call them only when the screen has that
// object.
class LevelsScreenTest : public FlowTest {
protected:
    // Tile names count from 1 and indexes from 0: Tile(0) finds "Tile 1", Tile(11) finds "Tile
    // 12".
    GameObject* Tile(int i) { return GameObject::Find("Tile " + std::to_string(i + 1)); }
    MinimapLevelStatus* Status(int i) { return Tile(i)->GetComponent<MinimapLevelStatus>(); }
    LevelPreviewTable* Preview() { return GameObject::Find("Level Preview Table")->GetComponent<LevelPreviewTable>(); }
    SnappingStrip* Strip() { return GameObject::Find("Level Strip")->GetComponent<SnappingStrip>(); }
};

TEST_F(LevelsScreenTest, StripShowsOneTileALevelAndLightsTheMarksFromTheLeft) {
    engine.LoadScreenNow("Levels");
    // The loop runs past the twelve levels on purpose: for indexes 12 and 13 the lookup of "Tile
    // 13" and "Tile 14" has to give null.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(Tile(i) != nullptr, i < 12) << "tile " << i;  // the rest are hidden
    // No frame has run since the load, so the strip has not counted its pages yet; the 0.05 s
    // below gives it the frames to do so.
    EXPECT_EQ(Strip()->PageCount(), 0);
    engine.RunSeconds(0.05);
    EXPECT_EQ(Strip()->PageCount(), 12);
    // One tile every 0.025 s from the left: tile 11 comes 11 steps after tile 0.
    double opened = engine.time;
    // A tile counts as reached once its status carries its own index. Tile 5 being there while
    // tile 11 is not shows the order from left to right.
    ASSERT_TRUE(engine.RunUntil([&] { return Status(5)->levelIndex == 5; }, 120));
    EXPECT_NE(Status(11)->levelIndex, 11);
    ASSERT_TRUE(engine.RunUntil([&] { return Status(11)->levelIndex == 11; }, 120));
    // A lower bound only: 11 * 0.025 = 0.275 s, less 0.02 s of slack for whole frames, so at least
    // 0.255 s.
    EXPECT_GE(engine.time - opened, 11 * 0.025 - 0.02);
}

TEST_F(LevelsScreenTest, MarksShowWinsWithinAndAboveParAndNothingForASkip) {
    auto& levels = World::Levels();
    GameDataManagement::SaveLevelData(levels[0].checksum, levels[0].moves);      // within par
    GameDataManagement::SaveLevelData(levels[1].checksum, levels[1].moves + 3);  // above par
    GameDataManagement::SaveLevelData(2, -1);                                    // skipped
    // The results are saved before the screen opens, and 1.5 s is well past the 0.275 s the strip
    // takes to reach its last tile, so the colours are read at rest.
    Open("Levels", 1.5);
    struct Case {
        int tile;
        bool normal, challenge;
    };
    // Equal to the level's move count earns both marks, three moves more earns the normal one
    // alone, and tile 3, for which nothing was saved, earns neither.
    for (Case c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, false}, Case{3, false, false}}) {
        SCOPED_TRACE(c.tile);
        auto* status = Status(c.tile);
        EXPECT_EQ(Near(status->normalModeStatus->color, status->normalModeColor), c.normal);
        EXPECT_EQ(Near(status->challangeModeStatus->color, status->challangeModeColor), c.challenge);
        // Differing from the earned colour is not enough: the mark must sit at its resting colour,
        // so one caught half way through a fade fails.
        if (!c.normal) {
            EXPECT_TRUE(Near(status->normalModeStatus->color, status->originalChallangeModeStatusColor));
        }
    }
    // The selected level's ball and gem follow the same results.
    EXPECT_TRUE(GameObject::Find("Golden Ball")->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_TRUE(GameObject::Find("Gem")->GetComponent<SpriteRenderer>()->enabled());
}

TEST_F(LevelsScreenTest, ABurstOfStripChangesRedrawsOnceWithTheLastLevel) {
    Open("Levels");
    auto* preview = Preview();
    int redraws = 0;
    // The callback writes to a local of this test, so it has to be taken off again before the test
    // returns. Owner and name together identify it.
    preview->updateLevelPreview->RegisterListener({this, "count", [&] { ++redraws; }});
    double first = engine.time;
    double redrawnAt = 0;
    // The changes come 0.1 s apart, closer together than the 0.25 s or so the redraw waits, so
    // they fall into one burst.
    for (int page : {3, 5, 7}) {
        Strip()->GoToScreen(page, false);
        engine.RunSeconds(0.1);
    }
    ASSERT_TRUE(engine.RunUntil([&] {
        if (redraws && !redrawnAt) redrawnAt = engine.time;
        return redraws > 0;
    }, 60));
    EXPECT_NEAR(redrawnAt - first, 0.25, 0.05);
    // Time for a late second redraw to show itself; without it the count of 1 would only prove
    // that the first one came.
    engine.RunSeconds(0.5);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(SharedLevelIndex::Game().Value, 7);
    EXPECT_EQ(preview->level.title, World::Levels()[7].title);
    // The cells show level 8: its ball sits in column 4 of row 7.
    auto* spot = GameObject::Find("Spot 7-4")->GetComponent<LevelSpot3D>();
    EXPECT_TRUE(spot->ballRenderer->gameObject()->ActiveSelf());
    EXPECT_EQ(spot->ballRenderer->sprite, "Ball-White");
    // The same owner and name as at registration pick the listener; the callback is left empty
    // here.
    preview->updateLevelPreview->UnregisterListener({this, "count", {}});
}

TEST_F(LevelsScreenTest, SelectedLevelLabelsFollowTheIndexAndWaitForAList) {
    Open("Levels");
    SharedLevelIndex::Game().Value = 4;
    // The labels are compared after a frame, since they follow the index as frames run. Index 4
    // reads "LEVEL 5".
    engine.Frame();
    EXPECT_EQ(platform.renderer.TextOf("Level Status")->text, "LEVEL 5");
    EXPECT_EQ(platform.renderer.TextOf("Level Title")->text, World::Levels()[4].title);
    // With the list gone the index still moves to 6, yet the title stays that of index 4: only the
    // status label tells the player to wait.
    SharedLevelList::Game().levels = nullptr;
    SharedLevelIndex::Game().Value = 6;
    engine.Frame();
    EXPECT_EQ(platform.renderer.TextOf("Level Status")->text, "LOADING...");
    EXPECT_EQ(platform.renderer.TextOf("Level Title")->text, World::Levels()[4].title);  // kept
    EXPECT_EQ(GameObject::Find("Play Button")->FindChild("Title")->GetComponent<Label>()->text, "PLAY");
}

// The preview frames the level's own cells: a small level fills the preview's area, centred
// in it, as a full board does, instead of sitting small in an empty table.
TEST_F(LevelsScreenTest, PreviewFillsItsAreaWithTheLevelsCells) {
    auto& levels = World::Levels();
    LevelGrid full = DefaultLevelGrid(), small = DefaultLevelGrid();
    for (auto& row : full) row.fill(210);
    // Off centre on purpose: columns 1 to 3 of row 6 lie left of and below the middle of the 8 by
    // 8 board, so the centring checks fail unless the preview moves its frame.
    for (int c = 1; c <= 3; ++c) small[6][c] = 210;  // three cells low on the left
    small[6][1] = 220;
    small[6][3] = 310;
    levels[0] = LevelInfo("Full", full);
    levels[1] = LevelInfo("Small", small);

    // The screen extent of the cells' tops as the last frame drew them.
    auto shown = [&] {
        // The corners start inside out, so the first cell found replaces both. If no cell was
        // drawn the width comes out as -2e9, which the check on area.w below catches.
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const auto& item : platform.renderer.lastFrame) {
            // Text and sprites of other objects are passed over, as they would widen the extent
            // beyond the cells.
            if (item.isText || item.sprite.object != "Top") continue;
            Vec2 half = item.sprite.size * 0.5f;
            lo = {std::min(lo.x, item.sprite.center.x - half.x), std::min(lo.y, item.sprite.center.y - half.y)};
            hi = {std::max(hi.x, item.sprite.center.x + half.x), std::max(hi.y, item.sprite.center.y + half.y)};
        }
        return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    };
    Open("Levels");
    // The full board's extent is the yardstick for the small level, so it is measured first.
    Rect area = shown();
    ASSERT_GT(area.w, 200);
    Preview()->NextLevel();
    // The extent comes from the last drawn frame, so the redraw and the cells' drop have to be
    // over before it is measured.
    engine.RunSeconds(1.0);
    Rect level = shown();
    // The larger ratio counts, because a single row of cells can fill the width but not the
    // height. At the full board's scale, three of eight columns would span only about 0.375 of the
    // area and fail.
    EXPECT_GE(std::max(level.w / area.w, level.h / area.h), 0.6f) << "the small level fills its area";
    EXPECT_NEAR(level.x + level.w / 2, area.x + area.w / 2, area.w * 0.03f) << "centred across";
    EXPECT_NEAR(level.y + level.h / 2, area.y + area.h / 2, area.h * 0.05f) << "and up and down";
    EXPECT_LE(level.w, area.w * 1.01f);
    EXPECT_LE(level.h, area.h * 1.01f);
    // Back to the full board: the table shows as it did.
    Preview()->PreviousLevel();
    engine.RunSeconds(1.0);
    Rect again = shown();
    EXPECT_NEAR(again.w, area.w, 1);
    EXPECT_NEAR(again.x, area.x, 1);
}

TEST_F(LevelsScreenTest, PreviewStepsWrapRoundTheList) {
    Open("Levels");
    auto* preview = Preview();
    // 11 is the last of the twelve indexes, so one step forward has to give 0 and one step back 11
    // again.
    SharedLevelIndex::Game().Value = 11;
    preview->NextLevel();
    EXPECT_EQ(SharedLevelIndex::Game().Value, 0);
    preview->PreviousLevel();
    EXPECT_EQ(SharedLevelIndex::Game().Value, 11);
    // No frame runs between the step and this check, so the step itself has to put the level into
    // the preview.
    EXPECT_EQ(preview->level.title, World::Levels()[11].title);
    // With no list nothing moves.
    SharedLevelList::Game().levels = nullptr;
    preview->NextLevel();
    EXPECT_EQ(SharedLevelIndex::Game().Value, 11);
}

TEST_F(LevelsScreenTest, CellCodesDrawTheirBallFloorAndArrow) {
    LevelGrid grid = DefaultLevelGrid();
    grid[0][0] = 152;  // a blue ball on no floor and no block
    grid[0][1] = 422;  // a white ball on a white arrow pointing left
    grid[0][2] = 531;  // a black ball on a green turnable arrow pointing up
    LevelInfo level("Codes", grid);
    // At the front of the list the grid becomes level 0, the one the preview shows on opening; the
    // other levels move up by one.
    World::Levels().insert(World::Levels().begin(), level);
    Open("Levels");
    // A spot's name is its row, then its column: grid[0][1] is drawn by "Spot 0-1". A missing spot
    // gives null.
    auto spot = [](const char* name) { return GameObject::Find(name) ? GameObject::Find(name)->GetComponent<LevelSpot3D>() : nullptr; };
    auto* blue = spot("Spot 0-0");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->ballRenderer->sprite, "Ball-Blue");
    EXPECT_TRUE(blue->ballRenderer->gameObject()->ActiveSelf());
    EXPECT_FALSE(blue->block->ActiveSelf());
    EXPECT_FALSE(blue->hole->gameObject()->ActiveSelf());
    auto* left = spot("Spot 0-1");
    EXPECT_EQ(left->ballRenderer->sprite, "Ball-White");
    EXPECT_EQ(left->hole->sprite, "Dash-Hole-Empty");
    EXPECT_TRUE(left->holeBackground->gameObject()->ActiveSelf());
    EXPECT_EQ(left->holeBackground->color, Color::White());
    // Angles count anticlockwise from an arrow pointing right: 90 is up and 180 is left.
    EXPECT_FLOAT_EQ(left->holeBackground->gameObject()->localEulerAngles.z, 180);
    auto* up = spot("Spot 0-2");
    EXPECT_EQ(up->ballRenderer->sprite, "Ball-Black");
    EXPECT_EQ(up->hole->sprite, "Dash-Hole-Empty-Rotateable");
    EXPECT_NE(up->holeBackground->color, Color::White());
    EXPECT_FLOAT_EQ(up->holeBackground->gameObject()->localEulerAngles.z, 90);
    // Empty cells show nothing at all.
    auto* empty = spot("Spot 7-7");
    EXPECT_FALSE(empty->ballRenderer->gameObject()->ActiveSelf());
    EXPECT_FALSE(empty->block->ActiveSelf());
}

TEST_F(LevelsScreenTest, CellsDropInFromBelowAtSlightlyDifferentMoments) {
    engine.LoadScreenNow("Levels");
    engine.Frame();  // the first redraw
    std::vector<GameObject*> cells;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) cells.push_back(GameObject::Find("Spot " + std::to_string(r) + "-" + std::to_string(c)));
    // Counts the cells within 0.01 of their resting height; each comparison adds 0 or 1, so 64
    // means the whole board is in place.
    auto arrived = [&] {
        int n = 0;
        for (auto* cell : cells) n += std::fabs(cell->localPosition.y - cell->GetComponent<LevelSpot3D>()->initialPosition.y) < 0.01f;
        return n;
    };
    EXPECT_LT(cells[0]->localPosition.y, cells[0]->GetComponent<LevelSpot3D>()->initialPosition.y - 500);
    // After the first redraw no cell is home at 0.3 s, some but not all are at 0.5 s, and all 64
    // are at 0.65 s. The middle reading is the one that proves they do not land together.
    engine.RunSeconds(0.3);
    EXPECT_EQ(arrived(), 0);
    engine.RunSeconds(0.2);
    EXPECT_GT(arrived(), 0);
    EXPECT_LT(arrived(), 64);
    engine.RunSeconds(0.15);
    EXPECT_EQ(arrived(), 64);
    EXPECT_FLOAT_EQ(GameObject::Find("Level Preview Table")->localScale.x, 0.9f);
}

TEST_F(LevelsScreenTest, PlayOpensTheSelectedLevelAndBackQuits) {
    Open("Levels");
    Strip()->GoToScreen(4, false);
    // The selected index follows the strip after a short delay, about 0.25 s, so play is tapped
    // only once page 4 has become the selected level.
    engine.RunSeconds(0.5);
    Tap(GameObject::Find("Play Button"));
    engine.RunSeconds(1);
    EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");
    EXPECT_EQ(RunTimeValues::currentLevel, 4);
    EXPECT_EQ(platform.audio.CountOf("play"), 1);
}

TEST_F(LevelsScreenTest, ModeSwitchStartsFromTheStoredModeSilentlyAndStoresChanges) {
    GameDataManagement::ChallengeMode(true);
    // Opened for only 0.05 s, so that the highlight is seen already at the challenge side, with no
    // time to slide there.
    Open("Levels", 0.05);
    auto* highlight = GameObject::Find("Highlight");
    EXPECT_FLOAT_EQ(highlight->localPosition.x, 143);
    engine.RunSeconds(0.5);
    // Taking up the stored mode must not sound like a press; the single "toggle" counted further
    // down belongs to the tap.
    EXPECT_EQ(platform.audio.CountOf("toggle"), 0);
    Tap(GameObject::Find("Mode Toggle"));
    engine.RunSeconds(0.5);
    EXPECT_FALSE(GameDataManagement::ChallengeMode());
    EXPECT_FLOAT_EQ(highlight->localPosition.x, -143);
    EXPECT_EQ(platform.audio.CountOf("toggle"), 1);
    EXPECT_EQ(GameObject::Find("Normal Label")->GetComponent<Label>()->color, Color::White());
}


// The community flag belongs to the community screen: "Levels" keeps playing its own list while
// the change is under way, and the flag is up once the community screen is there.
TEST_F(LevelsScreenTest, CommunityButtonLeavesTheCommunityFlagToTheScreenItOpens) {
    Open("Levels");
    Tap(GameObject::Find("Community Button"));
    // The tap only starts the change of screen, so there is a stretch in which "Levels" still runs
    // and must find the flag down.
    EXPECT_EQ(engine.CurrentScreen(), "Levels");
    EXPECT_FALSE(RunTimeValues::isCommunityLevels);
    ASSERT_TRUE(engine.RunUntil([&] { return engine.CurrentScreen() == "Community Levels"; }, 120));
    EXPECT_FALSE(RunTimeValues::isCommunityLevels) << "set when the screen has opened, not before";
    // The flag is still down when the screen's name changes and goes up within the next two
    // frames.
    engine.RunFrames(2);
    EXPECT_TRUE(RunTimeValues::isCommunityLevels);
}

// The new-levels notice: counted while a level is being played, it waits for "Levels", reads the
// count, grows in, shrinks after 5 s and is gone 6 s after it appeared; a press opens the
// community screen.
TEST_F(LevelsScreenTest, NewLevelsNoticeWaitsForAMenuScreenAndIsGoneSixSecondsAfterItAppeared) {
    CloudInitializer::newLevelsCount = 3;
    // The template is kept apart from its copies: it is instantiated twice, and the second copy is
    // made after the first has gone.
    GameObject* notice = MakeNewLevelsNoticeTemplate();
    Open("02 Gameplay");
    GameObject::Instantiate(notice);
    engine.RunSeconds(2);
    GameObject* shown = GameObject::Find("New Levels Notice");
    ASSERT_TRUE(shown);
    GameObject* button = GameObject::Find("New Levels Button");
    EXPECT_FALSE(button) << "not shown over a level";
    EXPECT_FALSE(platform.renderer.SpriteOf("New Levels Button"));

    ScreenManager::Instance()->LoadScene(ScreenNames::LEVELS);
    // The button grows from nothing, so the first frame with a height above 0 is the moment it
    // appears. The times below count from there.
    ASSERT_TRUE(engine.RunUntil([&] {
        button = GameObject::Find("New Levels Button");
        return button && button->localScale.y > 0;
    }, 120));
    double appeared = engine.time;
    EXPECT_EQ(engine.CurrentScreen(), "Levels");
    engine.RunSeconds(0.3);
    ASSERT_TRUE(platform.renderer.TextOf("New Levels Text"));
    EXPECT_EQ(platform.renderer.TextOf("New Levels Text")->text, "3 new levels available!");
    EXPECT_FLOAT_EQ(button->localScale.y, 1);
    // Together with the 0.3 s above this is 5.3 s after it appeared: the button has shrunk away,
    // but the notice object lives on until 6 s.
    engine.RunSeconds(5);
    EXPECT_FLOAT_EQ(button->localScale.y, 0) << "shrunk from 5 s after it appeared";
    ASSERT_TRUE(GameObject::Find("New Levels Notice"));
    ASSERT_TRUE(engine.RunUntil([&] { return !GameObject::Find("New Levels Notice"); }, 120));
    EXPECT_NEAR(engine.time - appeared, 6, 0.05);

    // Another notice, pressed.
    GameObject::Instantiate(notice);
    // "Levels" is already open this time, so the second notice has no screen to wait for and its
    // button can be pressed after half a second.
    engine.RunSeconds(0.5);
    Tap(GameObject::Find("New Levels Button"));
    ASSERT_TRUE(engine.RunUntil([&] { return engine.CurrentScreen() == "Community Levels"; }, 120));
}

}  // namespace
}  // namespace pb::test
