// Screen changes under the fade cover, the popup stack and the back key.
#include "tests/screens/ScreenFixture.h"

#include "engine/Messages.h"
#include "engine/Screens.h"
#include "level/LevelInfo.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "layout/GameEvent.h"
#include "screens/ConfirmExitPopup.h"
#include "screens/StartScreenScript.h"

namespace pb::test {
namespace {

// A popup that counts how often it was asked to close.
class CountingPopup : public Component<CountingPopup> {
public:
    // Points at a counter in the test, so the count can still be read after the popup is
    // destroyed. Close does not check it for null: it must be set before anything can close the
    // popup.
    int* closes = nullptr;
    void Close() { ++*closes; }
    // Lets the popup be closed by the message name "Close", without the sender knowing its type.
    // The table is static because callers get a pointer to it; one table serves every instance,
    // and the cast gets back the one addressed.
    const MessageTable* Messages() const override {
        static const MessageTable table{{{"Close", [](Behaviour& b, const MessageArg&) {
                                             static_cast<CountingPopup&>(b).Close();
                                         }}}};
        return &table;
    }
};

class ScreenFlowTest : public ScreenTest {
protected:
    // Sets the counter before the popup goes on the stack, because from then on a back press may
    // call Close.
    GameObject* Popup(const std::string& name, int* closes) {
        auto* o = GameObject::Create(name);
        o->AddComponent<CountingPopup>()->closes = closes;
        ScreenManager::PopUp(o);
        return o;
    }
};

TEST_F(ScreenFlowTest, BackClosesTheNewestPopupFirstThenActsOnTheScreen) {
    Open("Levels");
    int older = 0, newer = 0;
    Popup("Older", &older);
    Popup("Newer", &newer);
    // The stack is Older, Newer. This press takes Newer and the next takes Older, each closing
    // exactly one.
    PressBack();
    EXPECT_EQ(newer, 1);
    EXPECT_EQ(older, 0);
    PressBack();
    EXPECT_EQ(older, 1);
    // The second press emptied the stack but does not quit as well: one press does one thing.
    EXPECT_FALSE(engine.QuitRequested());
    PressBack();  // nothing open: back on "Levels" quits
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(newer + older, 2);
}

TEST_F(ScreenFlowTest, PopupClosedByItsOwnButtonIsClosedAgainByBack) {
    Open("Levels");
    int closes = 0;
    auto* popup = Popup("Shop", &closes);
    // Closing a popup directly leaves it on the stack; the back press is what takes it off. So a
    // popup's Close has to bear a second call, and closes ends at 2.
    popup->GetComponent<CountingPopup>()->Close();  // its own close button
    PressBack();
    EXPECT_EQ(closes, 2);
    // The leftover entry used up the press, so the screen itself did not react.
    EXPECT_FALSE(engine.QuitRequested());
    EXPECT_EQ(ScreenManager::GetPopup(), nullptr);
}

TEST_F(ScreenFlowTest, DestroyedPopupIsPoppedWithoutAClose) {
    Open("Levels");
    int closes = 0;
    auto* popup = Popup("Gone", &closes);
    GameObject::Destroy(popup);
    // Lets the destruction take effect before the key is pressed.
    engine.Frame();
    PressBack();
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(ScreenManager::popups.empty());
    // The dead entry was still on the stack and used up this press; with an empty stack, back on
    // "Levels" would have quit.
    EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(ScreenFlowTest, DisabledBackKeyClosesNothingAndLeavesNothing) {
    Open("Levels");
    int closes = 0;
    Popup("Dialog", &closes);
    ScreenManager::DisableBackButton = true;
    PressBack();
    // The flag stops a direct Back() call too, not just the key.
    Manager().Back();
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(ScreenManager::popups.size(), 1u);
    // With the stack empty and the flag still set, the next press would otherwise quit from
    // "Levels".
    ScreenManager::popups.clear();
    PressBack();
    EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(ScreenFlowTest, BackWithNoPopupDependsOnTheScreen) {
    struct Case {
        const char* screen;
        const char* after;
        bool quits;
    };
    // The one case that quits comes last, so its quit request cannot carry over into a case that
    // expects none.
    for (Case c : {Case{"Community Levels", "Levels", false}, Case{"02 Levels", "Levels", false},
                   Case{"02 Gameplay", "02 Gameplay", false}, Case{"Semi Gameplay", "Semi Gameplay", false},
                   Case{"Other", "Other", false}, Case{"Levels", "Levels", true}}) {
        SCOPED_TRACE(c.screen);
        Open(c.screen);
        // Cleared after the screen has opened, so the message checked below comes from this press.
        // It names the screen where back was pressed, not the one it led to.
        Log::Clear();
        PressBack();
        engine.RunFrames(30);
        EXPECT_EQ(engine.CurrentScreen(), c.after);
        EXPECT_EQ(engine.QuitRequested(), c.quits);
        EXPECT_TRUE(Log::Contains(std::string(c.screen) + ". Popup count: 0"));
    }
}

TEST_F(ScreenFlowTest, LoadSceneEmptiesTheStackAndResetsTheLastFinishedLevelForMenus) {
    struct Case {
        ScreenName screen;
        const char* name;
        int lastFinished;
    };
    // Starting from 7, "Levels" and "Semi Gameplay" reset the value to -1, while "02 Gameplay" and
    // "Community Levels" leave it at 7.
    for (Case c : {Case{ScreenNames::LEVELS, "Levels", -1}, Case{ScreenNames::SEMI_GAMEPLAY, "Semi Gameplay", -1},
                   Case{ScreenNames::GAMEPLAY, "02 Gameplay", 7},
                   Case{ScreenNames::COMMUNITY_LEVELS, "Community Levels", 7}}) {
        SCOPED_TRACE(c.name);
        Open("Other");
        int closes = 0;
        Popup("Dialog", &closes);
        RunTimeValues::lastFinishedLevel = 7;
        Manager().LoadScene(c.screen);
        // Checked before any frame runs: LoadScene empties the stack and resets the level at once,
        // while the screen itself changes some frames later, under the cover.
        EXPECT_TRUE(ScreenManager::popups.empty());
        EXPECT_EQ(RunTimeValues::lastFinishedLevel, c.lastFinished);
        engine.RunFrames(30);
        EXPECT_EQ(engine.CurrentScreen(), c.name);
        EXPECT_EQ(closes, 0);  // forgotten, not closed
    }
}

TEST_F(ScreenFlowTest, CoverIsOpaqueOverTheChangeAndClearsOnEveryNewScreen) {
    Open("Levels");
    // Each registered screen adds a manager of its own, but the first one stays the instance
    // through all the changes below.
    ScreenManager* first = ScreenManager::Instance();
    EXPECT_FALSE(Cover()->ActiveSelf());
    // "02 Gameplay" appears twice in a row because loading the screen already open must go through
    // the same cover.
    for (ScreenName next : {ScreenNames::GAMEPLAY, ScreenNames::GAMEPLAY, ScreenNames::LEVELS}) {
        SCOPED_TRACE(next.c_str());
        Manager().LoadScene(next);
        engine.Frame();
        EXPECT_TRUE(Cover()->ActiveSelf());
        // The old screen stays until the cover is fully opaque.
        ASSERT_TRUE(engine.RunUntil([&] { return Manager().asyncOperation->isDone; }, 60));
        EXPECT_NEAR(Manager().background->color.a, 1, 1e-3);
        EXPECT_GE(engine.time, 0.24);
        // Time enough for the cover to fade out and switch itself off again.
        engine.RunSeconds(0.3);
        EXPECT_FALSE(Cover()->ActiveSelf());
        EXPECT_EQ(ScreenManager::Instance(), first);  // the later screens' managers removed themselves
    }
}

// A change to a screen the build lacks is refused before it touches anything: the cover stays
// off, the popups stay open, and a menu screen's reset of the last level won does not happen.
TEST_F(ScreenFlowTest, UnknownScreenIsRefusedAndChangesNothing) {
    // Gives two kinds of refusal: the fixture never registers the level editor, and this takes
    // away a menu screen, whose load would otherwise reset lastFinishedLevel to -1.
    Screens::Unregister("Semi Gameplay");
    for (ScreenName refused : {ScreenNames::LEVEL_EDITOR, ScreenNames::SEMI_GAMEPLAY}) {
        SCOPED_TRACE(refused.c_str());
        Open("Levels");
        // A refused change keeps the stack, so the first round's popup would still be there and
        // the count below would be 2 instead of 1.
        ScreenManager::popups.clear();
        int closes = 0;
        GameObject* popup = Popup("Dialog", &closes);
        RunTimeValues::lastFinishedLevel = 7;
        Log::Clear();
        Manager().LoadScene(refused);
        engine.RunFrames(30);
        EXPECT_EQ(engine.CurrentScreen(), "Levels");
        EXPECT_FALSE(Cover()->ActiveSelf());
        EXPECT_TRUE(Log::Contains("No screen named \"" + std::string(refused) + "\""));
        EXPECT_EQ(ScreenManager::popups.size(), 1u);
        EXPECT_EQ(ScreenManager::GetPopup(), popup);
        EXPECT_EQ(RunTimeValues::lastFinishedLevel, 7);
        EXPECT_EQ(closes, 0);
    }
}

TEST_F(ScreenFlowTest, EveryScreenStartLoadsTheAdvertSettingsOnce) {
    // Has to be set before the screen opens, since that is when the settings are loaded. The text
    // "3" is read as the number 3.
    platform.settings.Set("ads_frequency", "3");
    Open("Levels");
    ASSERT_TRUE(AdsSettings::Instance);
    AdsSettings* loaded = AdsSettings::Instance.get();
    Manager().LoadScene(ScreenNames::GAMEPLAY);
    engine.RunFrames(40);
    // The same object after a second screen start shows that the settings were kept, not loaded
    // again.
    EXPECT_EQ(AdsSettings::Instance.get(), loaded);
    EXPECT_EQ(loaded->adsFrequency, 3);
}

TEST_F(ScreenFlowTest, CommunityPlayOutsideTheListIsRefused) {
    Open("Community Levels");
    std::vector<LevelInfo> shown(2);
    // The list holds a pointer to the vector, so the checksum set below is seen through it; the
    // vector must outlive the list.
    SharedLevelList list{&shown};
    // With two levels the valid indexes are 0 and 1, so 5 is refused: the screen stays, and the
    // play is not counted.
    SharedLevelIndex index{5};
    shown[1].checksum = "0123456789abcdef0123456789abcdef";
    std::vector<std::string> counted;
    auto* script = GameObject::Create("Start Screen")->AddComponent<StartScreenScript>();
    script->levelList = &list;
    script->levelNumber = &index;
    script->countPlay = [&counted](const std::string& checksum) { counted.push_back(checksum); };
    // The script starts in this frame, with its links already set, and the open screen decides
    // isCommunityLevels.
    engine.Frame();
    EXPECT_TRUE(RunTimeValues::isCommunityLevels);
    script->PlayLevelButton();
    engine.RunFrames(30);
    EXPECT_EQ(engine.CurrentScreen(), "Community Levels");
    EXPECT_TRUE(Log::Contains("Index out of range"));
    EXPECT_TRUE(counted.empty()) << "a refused play counts nothing";
    // The last valid index. The same button now opens the level, stores 1 as currentLevel and
    // reports that level's checksum once.
    index.Value = 1;
    script->PlayLevelButton();
    engine.RunFrames(30);
    EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");
    EXPECT_EQ(RunTimeValues::currentLevel, 1);
    EXPECT_EQ(counted, std::vector<std::string>{shown[1].checksum}) << "one play of the level opened";
}

TEST_F(ScreenFlowTest, PlayingABuiltInLevelCountsNoCommunityPlay) {
    Open("Levels");
    std::vector<LevelInfo> shown(3);
    SharedLevelList list{&shown};
    // In range for three levels, so the play goes through and only the count is left out.
    SharedLevelIndex index{2};
    int counted = 0;
    auto* script = GameObject::Create("Start Screen")->AddComponent<StartScreenScript>();
    script->levelList = &list;
    script->levelNumber = &index;
    script->countPlay = [&counted](const std::string&) { ++counted; };
    engine.Frame();
    EXPECT_FALSE(RunTimeValues::isCommunityLevels);
    script->PlayLevelButton();
    engine.RunFrames(30);
    EXPECT_EQ(engine.CurrentScreen(), "02 Gameplay");
    EXPECT_EQ(RunTimeValues::currentLevel, 2);
    EXPECT_EQ(counted, 0);
}

// The exit popup knows nothing of the game controller: it raises events the layout binds.
TEST_F(ScreenFlowTest, ExitPopupPausesWhileOpenThenResumesOrLeaves) {
    Open("02 Gameplay");
    std::vector<std::string> raised;
    GameEvent pause, resume, leave;
    pause.RegisterListener({nullptr, "pause", [&] { raised.push_back("pause"); }});
    resume.RegisterListener({nullptr, "resume", [&] { raised.push_back("resume"); }});
    leave.RegisterListener({nullptr, "leave", [&] { raised.push_back("leave"); }});
    auto* popup = GameObject::Create("Exit Popup")->AddComponent<ConfirmExitPopup>();
    popup->pauseEvent = &pause;
    popup->resumeEvent = &resume;
    popup->leaveEvent = &leave;

    popup->Popup();
    EXPECT_EQ(raised, std::vector<std::string>{"pause"});
    EXPECT_EQ(ScreenManager::popups.size(), 1u);
    PressBack();  // the back key closes it, which resumes
    EXPECT_EQ(raised, (std::vector<std::string>{"pause", "resume"}));
    // Closing moves the popup aside instead of destroying it, which is why the same object can be
    // opened again below.
    EXPECT_FLOAT_EQ(popup->gameObject()->localPosition.x, ConfirmExitPopup::AWAY);
    popup->Popup();
    // Leaving raises "leave" alone, with no "resume" before it, so the second pause is never
    // lifted on the way out.
    popup->Exit();
    EXPECT_EQ(raised, (std::vector<std::string>{"pause", "resume", "pause", "leave"}));
}

}  // namespace
}  // namespace pb::test
