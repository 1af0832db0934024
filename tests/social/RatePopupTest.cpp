// The rating request on the play screen as the program builds it: the levels after which it
// asks, its three answers, the store page, and the paused level behind it.
#include "tests/flow/FlowFixture.h"

#include "layout/GameEvent.h"
#include "play/GameController.h"
#include "social/RatePopup.h"

namespace pb::test {
namespace {

class RatePopupTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        auto& levels = World::Levels();
        for (int i = int(levels.size()); i < 40; ++i) levels.push_back(OneRowLevel(i, 2));
    }
    // The play screen opened with the level after `lastWon`, as "Next" opens it.
    void PlayAfter(int lastWon) {
        RunTimeValues::currentLevel = lastWon + 1;
        SharedLevelIndex::Game().Value = lastWon + 1;
        Open("02 Gameplay", 1.0);
        ASSERT_EQ(RunTimeValues::lastFinishedLevel, lastWon);
    }
    static bool Asking() {
        return RatePopup::Instance && RatePopup::Instance->GetComponent<UIElement>()->anchoredPosition.x == 0;
    }
    static void Tap(const std::string& name) { GameObject::Find(name)->GetComponent<Button>()->Click(); }
};

TEST_F(RatePopupTest, AsksAfterLevelIndexSixNineteenAndTwentyNineOnly) {
    for (int lastWon : {0, 5, 6, 7, 18, 19, 20, 29, 30}) {
        PlayAfter(lastWon);
        bool expected = lastWon == 6 || lastWon == 19 || lastWon == 29;
        EXPECT_EQ(Asking(), expected) << "after level index " << lastWon;
        EXPECT_EQ(RatePopup::AsksAfter(lastWon), expected);
    }
}

TEST_F(RatePopupTest, LaterAsksAgainAndRateOpensTheStorePageAndNeverAsksAgain) {
    PlayAfter(6);
    ASSERT_TRUE(Asking());
    EXPECT_TRUE(GameController::Instance->gameIsComlete) << "the level waits behind the request";
    Tap("Later Button");
    engine.Frame();
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(GameController::Instance->gameIsComlete);
    EXPECT_FALSE(GameDataManagement::IsRated());
    EXPECT_TRUE(Log::Contains("Remind me later."));

    PlayAfter(19);
    ASSERT_TRUE(Asking());
    Tap("Rate Now Button");
    engine.Frame();
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(GameDataManagement::IsRated());
    ASSERT_EQ(platform.links.opened.size(), 1u);
    EXPECT_EQ(platform.links.opened[0], platform.settings.Get("store_url"));
    EXPECT_FALSE(platform.links.opened[0].empty());

    PlayAfter(29);
    EXPECT_FALSE(Asking());
}

TEST_F(RatePopupTest, NoThanksNeverAsksAgainAndTheBackKeyMeansLater) {
    PlayAfter(6);
    ASSERT_TRUE(Asking());
    PressBack();
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(GameDataManagement::IsRated());
    EXPECT_FALSE(GameController::Instance->gameIsComlete);

    PlayAfter(19);
    ASSERT_TRUE(Asking());
    Tap("No Thanks Button");
    engine.Frame();
    EXPECT_TRUE(GameDataManagement::IsRated());
    EXPECT_TRUE(platform.links.opened.empty());
    PlayAfter(29);
    EXPECT_FALSE(Asking());
}

// The older flow's play screen asks and pauses the same way; a request opened over another popup
// on a screen without play gives the popup stack that popup back when it closes.
TEST_F(RatePopupTest, TheMapsPlayScreenPausesTooAndClosingHandsTheStackBack) {
    RunTimeValues::currentLevel = 7;
    Open("Semi Gameplay", 1.0);
    ASSERT_TRUE(Asking());
    EXPECT_TRUE(GameController::Instance->gameIsComlete);
    Tap("Later Button");
    engine.Frame();
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(GameController::Instance->gameIsComlete);

    GameEvent pause("pause"), resume("resume");
    int paused = 0, resumed = 0;
    pause.RegisterListener({nullptr, "count", [&] { ++paused; }});
    resume.RegisterListener({nullptr, "count", [&] { ++resumed; }});
    Screens::Register("Other", [&pause, &resume] {
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto* o = GameObject::Create("Rate", canvas);
        o->AddComponent<UIElement>()->anchoredPosition = {PopupWindow::AWAY, 0};
        auto* rate = o->AddComponent<RatePopup>();
        rate->pauseEvent = &pause;
        rate->resumeEvent = &resume;
        GameObject::Create("Manager")->AddComponent<ScreenManager>();
    });
    RunTimeValues::lastFinishedLevel = 5;
    Open("Other", 0.2);
    EXPECT_FALSE(Asking());
    auto* before = GameObject::Create("Open Popup");
    ScreenManager::PopUp(before);
    RatePopup::Instance->Popup();
    EXPECT_TRUE(Asking());
    RatePopup::Instance->Close();
    engine.Frame();
    EXPECT_EQ(paused, 0) << "no play to pause here";
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(ScreenManager::GetPopup(), before);
    EXPECT_EQ(ScreenManager::popups.back(), before);
    // The stale entry the stack keeps closes nothing a second time.
    RatePopup::Instance->Close();
    engine.Frame();
    EXPECT_EQ(ScreenManager::popups.back(), before);
}

}  // namespace
}  // namespace pb::test
