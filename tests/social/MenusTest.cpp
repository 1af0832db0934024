// The menus' popups headless, as the program builds them on "Levels" and "02 Gameplay": the
// settings' switches, the rolling credits, the links handed to the device (the game's share
// link, a community level's page and text form), the testers' invitation, and the version.
#include "tests/flow/FlowFixture.h"

#include "engine/AudioSource.h"
#include "engine/Graphics.h"
#include "engine/ScrollList.h"
#include "platform/Links.h"
#include "platform/PreferenceStore.h"
#include "platform/fribidi/FribidiTextShaper.h"
#include "screens/AboutPopup.h"
#include "screens/AlphaTesterPopup.h"
#include "screens/CurrentBundleVersion.h"
#include "screens/ModalPanel.h"
#include "screens/SettingsPopup.h"
#include "services/BackgroundMusic.h"
#include "services/SoundEffects.h"

namespace pb::test {
namespace {

// Holds a shaper for each test and sets back two statics that outlive one: the invitation flag
// before a test and the effects mute after it. Without that, the result of a test could depend on
// which ran before it in the same process.
class MenusTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The platform keeps a pointer to this fixture's member, set before any test opens a
        // screen so that the screen's text can be shaped.
        Platform().textShaper = &shaper;
        AlphaTesterPopup::showDiscordPopup = true;
    }
    void TearDown() override {
        AudioSource::effectsMuted = false;
        FlowTest::TearDown();
    }
    // A missing object fails the test with its name instead of crashing, but the assertion returns
    // from this helper only and the test body runs on. The qualified call is needed because this
    // overload hides the base's Tap.
    void Tap(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        FlowTest::Tap(o);
    }
    // Popups stay in the scene and are moved: x is 0 while one is open and the popup's AWAY value
    // once closed. The name must exist on the open screen, as nothing here checks for null.
    float X(const std::string& popup) { return GameObject::Find(popup)->GetComponent<UIElement>()->anchoredPosition.x; }
    std::string Sprite(const std::string& name) { return GameObject::Find(name)->GetComponent<SpriteRenderer>()->sprite; }

    FribidiTextShaper shaper;
};

TEST_F(MenusTest, SettingsSwitchTheMusicAndTheSoundsAndTheBackKeyClosesThem) {
    Open("Levels");
    EXPECT_EQ(X("Settings Popup"), SettingsPopup::AWAY);
    Tap("Settings Button");
    EXPECT_EQ(X("Settings Popup"), 0);
    EXPECT_EQ(GameObject::Find("Version")->GetComponent<Label>()->text, CurrentBundleVersion::version);

    Tap("Music Button");
    EXPECT_TRUE(BackgroundMusic::VolumeIsMuted());
    EXPECT_EQ(Sprite("Music Button"), "Music-Off");
    Tap("Music Button");
    EXPECT_FALSE(BackgroundMusic::VolumeIsMuted());
    EXPECT_EQ(Sprite("Music Button"), "Music-On");

    Tap("Sound Button");
    // The switch has to reach both the stored status and the live mute flag, so each is checked.
    EXPECT_EQ(store->GetInt(SoundEffects::STATUS_KEY, 0), SoundEffects::OFF);
    EXPECT_TRUE(AudioSource::effectsMuted);
    EXPECT_EQ(Sprite("Sound Button"), "Sound-Off");
    // A click with the effects off makes no sound; the music plays on.
    platform.audio.played.clear();
    // This tap turns the music off and the one after the loop turns it on again, so the pair
    // leaves the music as it was. The loop accepts plays recorded at volume 0 as well as none at
    // all.
    Tap("Music Button");
    for (const auto& played : platform.audio.played) EXPECT_EQ(played.volume, 0) << played.clip;
    Tap("Music Button");
    Tap("Sound Button");
    EXPECT_FALSE(AudioSource::effectsMuted);
    platform.audio.played.clear();
    Tap("Music Button");
    // Must stop the test on an empty list, since back() on an empty vector is undefined.
    ASSERT_FALSE(platform.audio.played.empty());
    EXPECT_GT(platform.audio.played.back().volume, 0);

    PressBack();
    EXPECT_EQ(X("Settings Popup"), SettingsPopup::AWAY);
    EXPECT_EQ(engine.CurrentScreen(), "Levels");
}

TEST_F(MenusTest, TheCreditsRollUntilATouchAndStartAgainFromTheTopWhenReopened) {
    Open("Levels");
    Tap("Settings Button");
    Tap("About Button");
    EXPECT_EQ(X("About Popup"), 0);
    // The pointer is kept across closing and reopening, which works because the popup is moved
    // away and not rebuilt.
    ScrollList* credits = AboutPopup::Instance->creditsList;
    ASSERT_TRUE(credits->AutoScrolling());
    EXPECT_EQ(credits->Offset(), 0);
    engine.RunSeconds(1);
    EXPECT_EQ(credits->Offset(), 0) << "the first rows stand still a moment";
    engine.RunSeconds(3);
    EXPECT_GT(credits->Offset(), 50);
    // Any touch stops the roll, here a press on the heading outside the list; it stays.
    platform.input.PointerDown(Canvas::CanvasToScreen(GameObject::Find("About Popup Title")->Position().xy()));
    engine.Frame();
    EXPECT_FALSE(credits->AutoScrolling());
    // Read after the frame that handled the press, so the later checks measure from where the roll
    // really stopped.
    float stopped = credits->Offset();
    platform.input.PointerUp(Canvas::CanvasToScreen(GameObject::Find("About Popup Title")->Position().xy()));
    engine.RunSeconds(1);
    EXPECT_FLOAT_EQ(credits->Offset(), stopped) << "rolls no further";
    // The player drags on: the list follows the finger.
    Vec2 from = Canvas::CanvasToScreen(GameObject::Find("Credits")->Position().xy());
    platform.input.PointerDown(from);
    engine.Frame();
    // Ten moves of 10 pixels, a frame after each, make 100 screen pixels. The offset counts in
    // canvas units, hence the division below: at a scale factor of 2 the list would move 50.
    for (int i = 1; i <= 10; ++i) {
        platform.input.PointerMove(from + Vec2{0, 10.f * i});
        engine.Frame();
    }
    platform.input.PointerUp(from + Vec2{0, 100});
    engine.Frame();
    EXPECT_NEAR(credits->Offset(), stopped + 100 / Canvas::ScaleFactor(), 2);

    Tap("About Popup Close");
    EXPECT_EQ(X("About Popup"), AboutPopup::AWAY);
    Tap("About Button");
    EXPECT_TRUE(credits->AutoScrolling());
    EXPECT_EQ(credits->Offset(), 0) << "the roll starts from the top again";

    // The licences are there, and the thanks in Arabic are shaped for drawing.
    bool ofl = false, arabicShaped = false;
    for (GameObject* row : credits->content->Children()) {
        auto* label = row->GetComponent<Label>();
        if (!label) continue;
        ofl |= label->text == "SIL Open Font License 1.1";
        // The label holds the text as shaped, so the expected string goes through the same shaper
        // before comparing.
        arabicShaped |= label->text == shaper.Shape("\xd8\xb4\xd9\x83\xd8\xb1\xd8\xa7 \xd9\x84\xd9\x83\xd9\x84 \xd9\x85\xd9\x86 "
                                                    "\xd9\x8a\xd9\x84\xd8\xb9\xd8\xa8");
    }
    EXPECT_TRUE(ofl);
    EXPECT_TRUE(arabicShaped);
}

TEST_F(MenusTest, ShareSendsTheGamesLinkAndACommunityLevelItsPageAndTextForm) {
    Open("Levels");
    Tap("Settings Button");
    Tap("Share Button");
    ASSERT_EQ(platform.links.opened.size(), 1u);
    EXPECT_EQ(platform.links.opened[0], platform.settings.Get("share_url"));

    // A community level on the play screen: the share button stands where the skip would.
    std::vector<LevelInfo> community = {OneRowLevel(3, 2)};
    community[0].title = "Loops & Co?";
    // The shared list takes the address of this local vector, so the end of the test sets it back
    // to null before the vector is destroyed.
    SharedLevelList::Game().levels = &community;
    SharedLevelIndex::Game().Value = 0;
    RunTimeValues::currentLevel = 0;
    RunTimeValues::isCommunityLevels = true;
    // On a community server others can reach, the mail carries the level's page there, which
    // opens the game on it in a browser; on the game's own server (loopback) only its text form.
    const std::string page = PercentEncode("https://levels.example.org/level/" + community[0].checksum);
    struct Case {
        const char* server;
        bool withPage;
    };
    for (auto [server, withPage] : {Case{"https://levels.example.org", true}, Case{"http://127.0.0.1:39211", false}}) {
        platform.settings.Set("community_server_url", server);
        Open("02 Gameplay");
        ASSERT_TRUE(GameObject::Find("Share Level Button"));
        // Links from earlier taps are still in the list, so the check is that it grows by exactly
        // one.
        size_t before = platform.links.opened.size();
        Tap("Share Level Button");
        ASSERT_EQ(platform.links.opened.size(), before + 1) << server;
        const std::string& link = platform.links.opened.back();
        // rfind with position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(link.rfind("mailto:?subject=", 0), 0u) << link;
        // The title has an ampersand on purpose: left raw it would end the subject field after
        // "Loops ". Encoded, it reads %26 and the spaces %20.
        EXPECT_NE(link.find(PercentEncode("Loops & Co?")), std::string::npos) << link;
        EXPECT_NE(link.find(PercentEncode(community[0].ToString())), std::string::npos) << link;
        // Comparing the search result with the flag checks presence in the first round and absence
        // in the second.
        EXPECT_EQ(link.find(page) != std::string::npos, withPage) << link;
        EXPECT_EQ(link.find("127.0.0.1"), std::string::npos) << link;
        EXPECT_EQ(link.find(' '), std::string::npos);
        EXPECT_EQ(link.find('\n'), std::string::npos);
    }
    SharedLevelList::Game().levels = nullptr;
}

TEST_F(MenusTest, OnlyWebAndMailLinksGoOut) {
    struct Case {
        const char* link;
        bool goes;
    };
    // The scheme decides, whatever its case; an address without one is refused. The last case has
    // an allowed scheme but is refused for its line break.
    for (Case c : {Case{"https://example.org/a?b=c", true}, Case{"HTTP://example.org", true},
                   Case{"mailto:?subject=x&body=y", true}, Case{"file:///etc/passwd", false},
                   Case{"javascript:alert(1)", false}, Case{"", false}, Case{"example.org", false},
                   Case{"https://example.org/\nsecond", false}}) {
        // Cleared each round so that the count is exactly 1 or 0 for this link alone.
        platform.links.opened.clear();
        EXPECT_EQ(OpenLink(c.link), c.goes) << c.link;
        EXPECT_EQ(platform.links.opened.size(), c.goes ? 1u : 0u) << c.link;
    }
    // Bytes are encoded one by one with capital hex digits, so the two-byte UTF-8 letter becomes
    // %C3%A9, while letters and the tilde stay as they are.
    EXPECT_EQ(PercentEncode("a b&c/\xc3\xa9~"), "a%20b%26c%2F%C3%A9~");
}

TEST_F(MenusTest, TheTestersInvitationComesOnceARunAndOnlyWithALink) {
    Open("Levels");
    EXPECT_FALSE(ModalPanel::Instance()->shown()) << "no link, no invitation";
    // Opening the screen without a link must not use up the single showing, or a link set later
    // would bring no invitation.
    EXPECT_TRUE(AlphaTesterPopup::showDiscordPopup);

    const std::string link = "https://chat.example.org/invite/testers";
    platform.settings.Set(AlphaTesterPopup::LINK_SETTING, link);
    Open("Levels");
    ASSERT_TRUE(ModalPanel::Instance()->shown());
    // Everything read through this reference is read before the tap on "Button 2", after which the
    // panel shows nothing.
    const ModalPanelDetails& asked = *ModalPanel::Instance()->shown();
    EXPECT_NE(asked.question.find(link), std::string::npos);
    ASSERT_TRUE(asked.button1Details && asked.button2Details);
    EXPECT_EQ(asked.button1Details->buttonTitle, "Join Channel");
    EXPECT_EQ(asked.button2Details->buttonTitle, "Close");
    Tap("Button 1");
    ASSERT_EQ(platform.links.opened.size(), 1u);
    EXPECT_EQ(platform.links.opened[0], link);
    Tap("Button 2");
    EXPECT_FALSE(ModalPanel::Instance()->shown());

    // The link is still set, so what holds the invitation back now is that it was already shown.
    Open("Levels");
    EXPECT_FALSE(ModalPanel::Instance()->shown()) << "once a run";
}

}  // namespace
}  // namespace pb::test
