// The moves display: the label against the best count, the crack pitches as the count closes
// in, and the single shatter once it goes past.
#include <gtest/gtest.h>

#include "app/FitCamera.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "layout/GameEvent.h"
#include "level/LevelInfo.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "play/NumberOfMovesText.h"
#include "progress/GameDataManagement.h"

namespace pb {
namespace {

// The tests drive the moves display by writing a shared integer and running an engine frame, then
// read back the label, the icon's sprite, the recorded sounds and the sparks. The constructor
// builds a camera, three levels with level 1 selected at a best count of 5, and a counter object
// whose display is fully wired before its first frame. SetMoves is the way in for most tests; one
// builds a second display on the editor screen instead. The selected level lives in static
// run-time values, so the destructor resets them to keep one test from leaking into the next.
class NumberOfMovesTextTest : public ::testing::Test {
protected:
    // The store is built from the platform's files, so platform has to be declared before store.
    // All wiring must be done before engine.Frame() at the end, because the display reads its
    // level and best count when it starts.
    NumberOfMovesTextTest() : store(InstallPreferenceStore(*platform.files)) {
        GameObject::Create("Camera")->AddComponent<Camera>();
        levels.resize(3);
        levels[1].moves = 5;
        // The list points at the fixture's own vector, so a test that edits levels[1] later
        // changes what the display sees.
        list.levels = &levels;
        RunTimeValues::currentLevel = 1;

        GameObject* counter = GameObject::Create("Moves");
        counter->AddComponent<Label>();
        display = counter->AddComponent<NumberOfMovesText>();
        display->movesCounter = &moves;
        display->levelList = &list;
        display->levelNumber = &index;
        display->image = GameObject::Create("Icon", counter)->AddComponent<SpriteRenderer>();
        display->sparks = GameObject::Create("Sparks", counter)->AddComponent<ParticleEmitter>(ParticleEmitter::Sparks());
        display->crackClips = {"crack"};
        display->shatterClips = {"shatter"};
        display->audioSource = counter->AddComponent<AudioSource>();
        engine.Frame();
    }
    ~NumberOfMovesTextTest() override { RunTimeValues::Reset(); }

    // One frame is enough for the display to notice the new value, so callers can check the result
    // straight after.
    void SetMoves(int m) {
        moves.Value = m;
        engine.Frame();
    }
    // The fixture never assigns number; the display has to pick up the Label on its own object
    // when it starts.
    std::string Text() const { return display->number->text; }

    HeadlessPlatform platform;
    std::unique_ptr<SqlitePreferenceStore> store;
    Engine engine;
    std::vector<LevelInfo> levels;
    SharedLevelList list;
    SharedLevelIndex index;
    SharedInt moves;
    NumberOfMovesText* display = nullptr;
};

TEST_F(NumberOfMovesTextTest, StartReadsTheSelectedLevelAndLeavesThePlayModeAsChosen) {
    // The fixture leaves index unset, so the 1 here was written by the display from
    // RunTimeValues::currentLevel.
    EXPECT_EQ(index.Value, 1);
    EXPECT_EQ(display->levelBestMoves, 5);
    EXPECT_FLOAT_EQ(display->audioSource->volume, 0.5f);
    // A player in normal mode stays there: a challenge can be lost, a normal level cannot.
    EXPECT_FALSE(GameDataManagement::ChallengeMode());
    EXPECT_EQ(Text(), "0/5");
    EXPECT_EQ(display->image->sprite, display->gem);
}

TEST_F(NumberOfMovesTextTest, BestFiveCracksAtThreeFourFiveAndShattersOnceAtSix) {
    // The best count is 5, so the cracks fall on the last three counts within it, each at a higher
    // pitch. From 6 on the label drops the "/5" and the icon turns to the gold ball.
    struct Step {
        int moves;
        const char* text;
        float crackPitch;  // 0: no crack this step
        bool gold;
    } steps[] = {{1, "1/5", 0, false},    {2, "2/5", 0, false},   {3, "3/5", 0.97f, false},
                 {4, "4/5", 1.0f, false}, {5, "5/5", 1.3f, false}, {6, "6", 0, true},
                 {7, "7", 0, true},       {8, "8", 0, true}};
    for (auto& step : steps) {
        // Sparks from an earlier step could still be running, so they are stopped first;
        // isPlaying() then tells only what this step started.
        display->sparks->Stop(true);
        // The recorder keeps every sound since the test began, so the size before the step marks
        // where this step's own sounds begin.
        size_t before = platform.audio.played.size();
        SetMoves(step.moves);
        EXPECT_EQ(Text(), step.text) << step.moves;
        EXPECT_EQ(display->image->sprite, step.gold ? display->goldBall : display->gem) << step.moves;
        std::vector<RecordingAudio::Played> now(platform.audio.played.begin() + before, platform.audio.played.end());
        if (step.crackPitch > 0) {
            ASSERT_EQ(now.size(), 1u) << step.moves;
            EXPECT_EQ(now[0].clip, "crack");
            EXPECT_FLOAT_EQ(now[0].pitch, step.crackPitch) << step.moves;
        } else if (step.moves == 6) {
            ASSERT_EQ(now.size(), 1u);
            EXPECT_EQ(now[0].clip, "shatter");
            EXPECT_FLOAT_EQ(now[0].pitch, 1.0f);
            EXPECT_TRUE(display->sparks->isPlaying());
        } else {
            EXPECT_TRUE(now.empty()) << step.moves;
        }
        // Steps 7 and 8 are past the best count as well, yet must not start the sparks a second
        // time.
        if (step.moves != 6) {
            EXPECT_FALSE(display->sparks->isPlaying()) << step.moves;
        }
    }
    EXPECT_EQ(platform.audio.CountOf("shatter"), 1);
}

// Going back to 0 clears particlesPlayed. The jump from 0 straight to 9 then shatters too, so the
// trigger is being past the best count and not landing on exactly 6.
TEST_F(NumberOfMovesTextTest, ARestartArmsTheShatterAgain) {
    SetMoves(6);
    SetMoves(0);
    EXPECT_FALSE(display->particlesPlayed);
    SetMoves(9);
    EXPECT_EQ(platform.audio.CountOf("shatter"), 2);
}

// With a best count of 0 the first move is already past it, since 1 > 0: no crack comes first and
// the label has no slash. The level is changed after the display has started, so the best count
// must be read again when the moves change.
TEST_F(NumberOfMovesTextTest, UnknownBestCountShattersOnTheFirstMove) {
    levels[1].moves = 0;
    SetMoves(1);
    EXPECT_EQ(Text(), "1");
    EXPECT_EQ(platform.audio.CountOf("shatter"), 1);
    EXPECT_EQ(platform.audio.CountOf("crack"), 0);
}

TEST_F(NumberOfMovesTextTest, TheShatterPunchesTheCameraZoomAndReturns) {
    // The play screen refits the camera's zoom to the window every frame; the punch shows
    // through that all the same.
    Camera* camera = Camera::main();
    camera->gameObject()->AddComponent<FitCamera>();
    // FitCamera needs a frame to set its zoom before that zoom can serve as the baseline.
    engine.Frame();
    float fitted = camera->Scale();
    SetMoves(6);
    engine.Frame();
    EXPECT_GT(camera->Scale(), 1.5f * fitted);
    engine.RunSeconds(0.5);
    EXPECT_NEAR(camera->Scale(), fitted, 1e-4);
}

TEST_F(NumberOfMovesTextTest, OnTheEditorScreenOnlyTheCountIsShown) {
    // An empty builder is enough, since only the screen's name matters here. The new counter is
    // made after the load so that it starts on the editor screen.
    Screens::Register("07 Level Editor New", [] {});
    engine.LoadScreenNow("07 Level Editor New");
    GameObject* counter = GameObject::Create("Moves");
    counter->AddComponent<Label>();
    auto* editor = counter->AddComponent<NumberOfMovesText>();
    editor->movesCounter = &moves;
    editor->levelList = &list;
    editor->levelNumber = &index;
    // The icon starts with a sprite, so finding it empty at the end shows that the display cleared
    // it.
    editor->image = counter->AddComponent<SpriteRenderer>("Icon-Gem");
    engine.Frame();
    moves.Value = 7;
    engine.Frame();
    EXPECT_EQ(editor->number->text, "7");
    EXPECT_TRUE(editor->image->sprite.empty());
}

}  // namespace
}  // namespace pb
