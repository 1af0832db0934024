// The undo control: its count comes from the saved data, its label and badge follow the count,
// and the full set and the spend are stored.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "play/UndoManager.h"
#include "progress/GameDataManagement.h"

namespace pb {
namespace {

// The tests build an undo control with its badge and label, call its methods and compare three
// things: the counter in memory, the text shown and the count in the preference store. These can
// differ on purpose, since only some changes are saved. Each control reads the stored count when
// it starts, so a test that wants another count saves it before making the control.
class UndoManagerTest : public ::testing::Test {
protected:
    UndoManagerTest() : store(InstallPreferenceStore(*platform.files)) {}

    // The label sits under the badge and the badge under the control, which is what lets Badge()
    // find it as the label's parent. The label must be assigned before the frame, because the
    // control fills it in when it starts.
    UndoManager* MakeControl() {
        GameObject* control = GameObject::Create("Undo");
        GameObject* badge = GameObject::Create("Badge", control);
        auto* label = GameObject::Create("Count", badge)->AddComponent<Label>();
        auto* undo = control->AddComponent<UndoManager>();
        undo->undoCountText = label;
        engine.Frame();
        return undo;
    }
    GameObject* Badge(UndoManager* undo) { return undo->undoCountText->gameObject()->Parent(); }

    HeadlessPlatform platform;
    std::unique_ptr<SqlitePreferenceStore> store;
    Engine engine;
};

TEST_F(UndoManagerTest, StartsFromTheStoredCountOrTheDefaultTen) {
    auto* fresh = MakeControl();
    EXPECT_EQ(fresh->undoCounter, 10);
    EXPECT_EQ(fresh->undoCountText->text, "10");
    EXPECT_EQ(UndoManager::Instance, fresh);

    // Saved before the second control is made, since the stored count is read at its start.
    GameDataManagement::SaveUndo(4);
    auto* later = MakeControl();
    EXPECT_EQ(later->undoCounter, 4);
    EXPECT_EQ(later->undoCountText->text, "4");
}

TEST_F(UndoManagerTest, LabelShowsPlusWithoutBadgeAtZeroAndCapsAtNinetyNine) {
    auto* undo = MakeControl();
    struct Case {
        int count;
        const char* label;
        bool badge;
    } cases[] = {{0, "+", false}, {1, "1", true}, {99, "99", true}, {150, "99", true}, {-3, "0", true}};
    // Setting the counter directly does not redraw, so SetUndoString is called by hand. Only
    // exactly 0 gives "+" and hides the badge; 150 is cut to "99", and -3 shows as "0" with the
    // badge on.
    for (auto& c : cases) {
        undo->undoCounter = c.count;
        undo->SetUndoString();
        EXPECT_EQ(undo->undoCountText->text, c.label) << c.count;
        EXPECT_EQ(Badge(undo)->ActiveSelf(), c.badge) << c.count;
    }
}

TEST_F(UndoManagerTest, FullSetAndSpendAreStoredButSingleGiftsAndResetsAreNot) {
    auto* undo = MakeControl();
    // A fresh store gives 10, and the full set adds 10 to it.
    undo->GetFullSetOfUndos();
    EXPECT_EQ(undo->undoCounter, 20);
    EXPECT_EQ(GameDataManagement::LoadUndo(), 20);
    EXPECT_TRUE(Log::Contains("Getting extra 10 Undos"));

    undo->DecreaseUndoByOne();
    EXPECT_EQ(GameDataManagement::LoadUndo(), 19);
    EXPECT_EQ(undo->undoCountText->text, "19");

    // The single gift raises only the counter in memory, so the store stays at 19 while the
    // counter reads 20.
    undo->IncreaseUndoByOne();
    EXPECT_EQ(undo->undoCounter, 20);
    EXPECT_EQ(GameDataManagement::LoadUndo(), 19);

    undo->ResetUndoCount();
    EXPECT_EQ(undo->undoCountText->text, "+");
    EXPECT_FALSE(undo->HasUndoLeft());
    EXPECT_EQ(GameDataManagement::LoadUndo(), 19);
}

TEST_F(UndoManagerTest, ShowGrowsBackToFullSizeAndHideKeepsItOnTheLevelsScreen) {
    auto* undo = MakeControl();
    GameObject* control = undo->gameObject();
    undo->HideUndoButton();
    EXPECT_FALSE(control->ActiveSelf());

    undo->ShowUndoButtonIfPossible();
    EXPECT_TRUE(control->ActiveSelf());
    // One frame in, the button is active but still growing; after another 1.1 seconds it has
    // reached full size.
    engine.Frame();
    EXPECT_LT(control->localScale.x, 1.0f);
    engine.RunSeconds(1.1);
    EXPECT_NEAR(control->localScale.x, 1.0f, 1e-3);

    Screens::Register("02 Levels", [] {});
    engine.LoadScreenNow("02 Levels");
    // A new control is made after the load so that it belongs to the levels screen, where
    // HideUndoButton must leave it active.
    auto* onLevels = MakeControl();
    onLevels->HideUndoButton();
    EXPECT_TRUE(onLevels->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace pb
