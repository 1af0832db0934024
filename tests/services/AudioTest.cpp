// The music setting and its fades across screens, and the interface sounds.
#include <gtest/gtest.h>

#include <memory>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screens.h"
#include "engine/UI.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "services/BackgroundMusic.h"
#include "services/ClickSound.h"
#include "services/SetMusicButton.h"
#include "services/UISounds.h"
#include "engine/Graphics.h"
#include "tests/support/CanvasTap.h"

namespace pb {
namespace {

// Every screen carries the two players, as the real layouts do; only the first pair lives on.
void AddPlayers() {
    BackgroundMusic::Create();
    UISounds::Create();
}

// Each registered screen calls AddPlayers when it loads, so moving between screens tests that the
// first players survive. The preference store is installed before any screen starts, which lets a
// test put a music status in place for the player to find. The engine is declared last and so is
// destroyed before the store and the platform.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = InstallPreferenceStore(*platform.files);
        Log::Clear();
        for (const char* name : {"Levels", "02 Gameplay", "Community Levels"}) Screens::Register(name, AddPlayers);
    }
    void Start(const char* screen) {
        engine.LoadScreenNow(screen);
        engine.Frame();
    }
    // Runs 2.2 s, a little longer than the 2 s fade, so a volume read afterwards is the final one.
    void Go(const char* screen) {
        engine.LoadScreen(screen);
        engine.RunSeconds(2.2);
    }
    float Volume() { return BackgroundMusic::Instance()->audioSource->volume; }
    // 0 means that nothing is stored; in these tests 1 is on and 2 is off.
    int Status() { return store->GetInt(BackgroundMusic::STATUS_KEY, 0); }

    HeadlessPlatform platform;
    std::unique_ptr<SqlitePreferenceStore> store;
    Engine engine;
};

// Halfway through the fade the volume is about 0.025, which lies between the two bounds; at 2.2 s
// it has reached 0.05. Gameplay silences the music by volume alone: the same player object
// remains, its loop is started once, and no status is written.
TEST_F(AudioTest, MusicIsOnWithNothingStoredAndFadesOutOnGameplay) {
    Start("Levels");
    engine.RunSeconds(1);
    EXPECT_GT(Volume(), 0.01f);
    EXPECT_LT(Volume(), 0.05f);  // a linear fade over 2 s
    engine.RunSeconds(1.2);
    EXPECT_FLOAT_EQ(Volume(), 0.05f);
    auto* first = BackgroundMusic::Instance();
    Go("02 Gameplay");
    EXPECT_EQ(BackgroundMusic::Instance(), first);
    EXPECT_FLOAT_EQ(Volume(), 0);
    Go("Levels");
    EXPECT_FLOAT_EQ(Volume(), 0.05f);
    EXPECT_EQ(platform.audio.CountOf("music"), 1);  // one loop, never restarted
    EXPECT_FALSE(store->HasKey(BackgroundMusic::STATUS_KEY));
}

// With nothing stored, the first toggle stores 2 and the second stores 1, so the sound is as
// before although the key now exists. No frame runs between a toggle and its check: toggling sets
// the volume at once, without a fade.
TEST_F(AudioTest, TogglingTwiceReturnsToTheFirstState) {
    Start("Levels");
    engine.RunSeconds(2.2);
    BackgroundMusic::Instance()->ToggleMusic();
    EXPECT_EQ(Status(), 2);
    EXPECT_FLOAT_EQ(Volume(), 0);
    EXPECT_TRUE(BackgroundMusic::VolumeIsMuted());
    EXPECT_TRUE(Log::Contains("Volume is off"));
    BackgroundMusic::Instance()->ToggleMusic();
    EXPECT_EQ(Status(), 1);
    EXPECT_FLOAT_EQ(Volume(), 0.05f);
    EXPECT_TRUE(Log::Contains("Volume is back"));
}

TEST_F(AudioTest, MusicOffStaysSilentOnEveryScreen) {
    // Stored before the first screen, so the player meets the setting from its start.
    store->SetInt(BackgroundMusic::STATUS_KEY, 2);
    Start("Levels");
    for (const char* screen : {"Levels", "Community Levels", "02 Gameplay", "Levels"}) {
        SCOPED_TRACE(screen);
        Go(screen);
        EXPECT_FLOAT_EQ(Volume(), 0);
    }
}

// A status of 7 is silent, but it does not count as muted, and toggling neither changes nor
// repairs it. VolumeIsMuted therefore answers for the stored off setting, not for whether music
// can be heard.
TEST_F(AudioTest, UnknownSettingIsLeftAloneByToggle) {
    store->SetInt(BackgroundMusic::STATUS_KEY, 7);
    Start("Levels");
    engine.RunSeconds(2.2);
    EXPECT_FLOAT_EQ(Volume(), 0);
    BackgroundMusic::Instance()->ToggleMusic();
    EXPECT_EQ(Status(), 7);
    EXPECT_FALSE(BackgroundMusic::VolumeIsMuted());
}

TEST_F(AudioTest, InterfaceSoundsByIdentifierAlsoWhileTheMusicIsOff) {
    store->SetInt(BackgroundMusic::STATUS_KEY, 2);
    Start("Levels");
    struct Case {
        SFX sound;
        const char* clip;
    };
    // 9 and -1 lie outside the named sounds and fall back to the click.
    for (Case c : {Case{SFX::Click, "click"}, Case{SFX::Play, "play"}, Case{SFX::Back, "back"}, Case{SFX::Win, "win"},
                   Case{SFX::Toggle, "toggle"}, Case{static_cast<SFX>(9), "click"}, Case{static_cast<SFX>(-1), "click"}}) {
        // Cleared on each pass, so the size of 1 proves that this one call played exactly one
        // sound.
        platform.audio.played.clear();
        UISounds::Instance()->PlaySound(c.sound);
        ASSERT_EQ(platform.audio.played.size(), 1u);
        EXPECT_EQ(platform.audio.played[0].clip, c.clip);
        EXPECT_FLOAT_EQ(platform.audio.played[0].volume, 1);
    }
    // Sounds overlap: a second one does not cut the first.
    UISounds::Instance()->PlaySound("gem", 4);
    UISounds::Instance()->PlaySound(SFX::Win);
    engine.Frame();
    // The list holds the loop's last click, the gem and the win, so size 3 minus 2 picks the gem
    // at index 1. The references stay valid because no further sound is added before they are
    // used.
    auto& gem = platform.audio.played[platform.audio.played.size() - 2];
    auto& win = platform.audio.played.back();
    EXPECT_EQ(gem.clip, "gem");
    EXPECT_FLOAT_EQ(gem.volume, 4);
    EXPECT_TRUE(platform.audio.IsPlaying(gem.voice) && platform.audio.IsPlaying(win.voice));
}

// The buttons are 100 wide and centred at -150 and 150, so they cover -200 to -100 and 100 to 200
// and a tap hits just one. The play button has no onClick of its own, so its sound comes from the
// ClickSound component.
TEST_F(AudioTest, ClickSoundAndMusicButtonOnRealButtons) {
    Start("Levels");
    engine.RunSeconds(2.2);
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* play = GameObject::Create("Play", canvas);
    play->AddComponent<UIElement>()->anchoredPosition = {-150, 0};
    play->AddComponent<SpriteRenderer>("Button", Vec2{100, 100});
    play->AddComponent<Button>();
    play->AddComponent<ClickSound>(SFX::Play);
    auto* music = GameObject::Create("Music", canvas);
    music->AddComponent<UIElement>()->anchoredPosition = {150, 0};
    auto* picture = music->AddComponent<SpriteRenderer>("Music-On", Vec2{100, 100});
    auto* toggle = music->AddComponent<SetMusicButton>();
    toggle->onImage = "Music-On";
    toggle->offImage = "Music-Off";
    // The click handler keeps its own copy of this reference, since it outlives the line that
    // creates it.
    Ref<SetMusicButton> t(toggle);
    music->AddComponent<Button>()->onClick.push_back([t] { t->Toggle(); });
    engine.Frame();
    // The extra frame after the tap lets its effects settle before they are checked.
    auto tap = [&](Vec2 canvasPoint) {
        test::TapCanvas(platform, engine, canvasPoint);
        engine.Frame();
    };
    tap({-150, 0});
    EXPECT_EQ(platform.audio.CountOf("play"), 1);
    tap({150, 0});
    EXPECT_EQ(picture->sprite, "Music-Off");
    EXPECT_EQ(Status(), 2);
    tap({150, 0});
    EXPECT_EQ(picture->sprite, "Music-On");
    EXPECT_FLOAT_EQ(Volume(), 0.05f);
}

}  // namespace
}  // namespace pb
