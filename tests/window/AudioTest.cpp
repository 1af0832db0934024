// Sound through the real SDL_mixer backend. Without a sound device it runs on SDL's dummy
// driver, which consumes audio in real time, so voices start, play out and stop as they would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <functional>
#include <thread>

#include "assets/SoundNames.h"
#include "platform/sdl/SdlAudio.h"

namespace pb {
namespace {

// Seconds until the condition holds, or -1 after `limit` seconds.
double SecondsUntil(const std::function<bool()>& condition, double limit) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (condition()) return elapsed;
        if (elapsed > limit) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

class RealAudio : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SDL_setenv("SDL_AUDIODRIVER", "dummy", 0); }
    SdlAudio audio{std::filesystem::path(PUSHBALL_SHARE_DIR) / "sounds"};
};

TEST(RealAudioDevice, WithoutAUsableDeviceSoundRunsOnTheDummyDriver) {
    // A machine whose sound driver cannot open (here: one that does not exist) still gets
    // working voices.
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio{std::filesystem::path(PUSHBALL_SHARE_DIR) / "sounds"};
    ASSERT_TRUE(audio.ok());
    EXPECT_EQ(audio.driver(), "dummy");
    int voice = audio.Play(sounds::TOGGLE, 1, 1, false);
    EXPECT_GT(voice, 0);
    EXPECT_TRUE(audio.IsPlaying(voice));
}

TEST_F(RealAudio, AOneShotPlaysAndEndsByItself) {
    ASSERT_TRUE(audio.ok()) << "driver " << audio.driver();
    int voice = audio.Play(sounds::CLICK, 1, 1, false);
    ASSERT_GT(voice, 0);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_GE(SecondsUntil([&] { return !audio.IsPlaying(voice); }, 3), 0) << "the click never ended";
}

TEST_F(RealAudio, ALoopKeepsPlayingUntilStoppedAndVoicesAreIndependent) {
    ASSERT_TRUE(audio.ok());
    int music = audio.Play(sounds::MUSIC, 0.05f, 1, true);
    int click = audio.Play(sounds::CLICK, 1, 1, false);
    ASSERT_GT(music, 0);
    ASSERT_GT(click, 0);
    EXPECT_NE(music, click);
    EXPECT_GE(SecondsUntil([&] { return !audio.IsPlaying(click); }, 3), 0);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.SetVolume(music, 0);  // a fade's last step
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    // A stopped voice's number is not reused for the next sound.
    int next = audio.Play(sounds::CLICK, 1, 1, false);
    EXPECT_GT(next, click);
    EXPECT_FALSE(audio.IsPlaying(music));
}

TEST_F(RealAudio, PitchChangesHowLongAClipPlays) {
    ASSERT_TRUE(audio.ok());
    // "win" lasts 1.4 s: twice the pitch plays it in half the time, half the pitch in double.
    int fast = audio.Play(sounds::WIN, 0.1f, 2.0f, false);
    int slow = audio.Play(sounds::WIN, 0.1f, 0.5f, false);
    ASSERT_GT(fast, 0);
    ASSERT_GT(slow, 0);
    double fastEnds = SecondsUntil([&] { return !audio.IsPlaying(fast); }, 5);
    ASSERT_GE(fastEnds, 0);
    EXPECT_TRUE(audio.IsPlaying(slow)) << "the slowed clip ended with the fast one, after " << fastEnds << " s";
    audio.Stop(slow);
}

TEST_F(RealAudio, UnknownAndOutsideNamesDoNotPlay) {
    ASSERT_TRUE(audio.ok());
    EXPECT_EQ(audio.Play("no-such-clip", 1, 1, false), 0);
    EXPECT_EQ(audio.Play("../sounds/click", 1, 1, false), 0);
    EXPECT_EQ(audio.Play("/etc/passwd", 1, 1, false), 0);
    EXPECT_FALSE(audio.IsPlaying(0));
    audio.Stop(12345);  // an unknown voice is ignored
}

}  // namespace
}  // namespace pb
