// Lives on the wall clock: the refill credited for the time the game was away, the rest of the
// running period carried over, at most five, nothing for a clock set back, and the labels.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Screens.h"
#include "platform/Cipher.h"
#include "platform/Clock.h"
#include "progress/LivesCounter.h"
#include "progress/SetLivesTimer.h"
#include "tests/progress/SavedDataFixture.h"

namespace pb::test {
namespace {

// Counted in clock ticks, so it can be added to or taken from the clock's reading directly.
constexpr int64_t MINUTE = 60 * TICKS_PER_SECOND;

class LivesCounterTest : public SavedDataTest {
protected:
    void SetUp() override {
        SavedDataTest::SetUp();
        // Both screens are built from the same pieces, so a difference in behaviour between them
        // can come only from the screen's name.
        for (const char* screen : {"Lives", "07 Level Editor New"})
            Screens::Register(screen, [] {
                auto* o = GameObject::Create("Lives");
                auto* counter = o->AddComponent<LivesCounter>();
                counter->livesText = GameObject::Create("Count", o)->AddComponent<Label>();
                counter->livesTime = GameObject::Create("Time", o)->AddComponent<Label>();
                counter->livesFull = GameObject::Create("Full", o);
                auto* timer = GameObject::Create("Timer");
                timer->AddComponent<Label>();
                // The timer sits on an object of its own with its own label, so its text shows
                // that it reads the counter from elsewhere on the screen.
                timer->AddComponent<SetLivesTimer>();
            });
    }
    void Open(const char* screen = "Lives") {
        engine.LoadScreenNow(screen);
        engine.Frame();
    }
    // Looked up on each call, because every Open builds a new counter.
    LivesCounter& Counter() { return *LivesCounter::Instance; }
    std::string TextOf(const char* name) { return GameObject::Find(name)->GetComponent<Label>()->text; }

    Engine engine;
};

TEST_F(LivesCounterTest, TheTimeAwayIsCreditedUpToFiveWithTheRestCarried) {
    // A period is 900 seconds, and the timer shows 900 less the remainder: 2000 is two periods and
    // 200 over, leaving 700 seconds, or 11:40. The second row shows that the remainder is carried
    // even when the count has reached five.
    struct Case {
        int lives, secondsAway;
        int expected;
        const char* nextLife;  // what the timer shows then
    } cases[] = {
        {1, 2400, 3, "05:00"},  // forty minutes: two whole periods, ten minutes into the third
        {4, 2400, 5, "05:00"},  // no more than five
        {2, 2000, 4, "11:40"},  // two lives, 200 s carried
        {1, 7200, 5, "15:00"},  // eight periods are owed; five is the most
        {3, 840, 3, "01:00"},   // not a whole period yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lives) + " lives, " + std::to_string(c.secondsAway) + " s away");
        // Count and mark are saved before Open, since the credit for the time away is worked out
        // when the counter starts.
        GameDataManagement::SaveLives(c.lives);
        GameDataManagement::SaveTime(platform.clock.NowTicks() - c.secondsAway * TICKS_PER_SECOND);
        Open();
        EXPECT_EQ(LivesCounter::lives(), c.expected);
        EXPECT_EQ(Counter().TimeRemainingToNextLife(), c.nextLife);
    }
}

TEST_F(LivesCounterTest, AFreshInstallHasFiveAndStoresNoMark) {
    Open();
    EXPECT_EQ(LivesCounter::lives(), 5);
    EXPECT_TRUE(Log::Contains("We should reward 0 lives."));
    // With all five lives there is no period running, so no mark is written; the first loss writes
    // it.
    EXPECT_FALSE(Store().FindString(Cipher::Encrypt("Lives Time")));
    EXPECT_EQ(Counter().livesText->text, "5");
    EXPECT_TRUE(Counter().livesFull->ActiveSelf());
    EXPECT_FALSE(Counter().livesTime->gameObject()->ActiveSelf());
}

TEST_F(LivesCounterTest, TheFirstLifeLostStartsThePeriodAndComesBackFifteenMinutesLater) {
    Open();
    LivesCounter::DecreaseLivesByOne();
    EXPECT_EQ(LivesCounter::lives(), 4);
    EXPECT_EQ(GameDataManagement::LoadTime(), platform.clock.NowTicks());
    engine.Frame();
    EXPECT_EQ(Counter().livesTime->text, "15:00");
    EXPECT_EQ(TextOf("Timer"), "15:00");
    EXPECT_TRUE(Counter().livesTime->gameObject()->ActiveSelf());
    int64_t mark = GameDataManagement::LoadTime();
    // One second short of the period gives nothing, and the next second completes it.
    platform.clock.AdvanceSeconds(899);
    engine.Frame();
    EXPECT_EQ(LivesCounter::lives(), 4);
    platform.clock.AdvanceSeconds(1);
    engine.RunFrames(2);
    EXPECT_EQ(LivesCounter::lives(), 5);
    // The mark moves on by one period from the old mark, here with a second's tolerance, so that
    // time already counted is not credited again.
    EXPECT_NEAR(double(GameDataManagement::LoadTime() - mark), double(900 * TICKS_PER_SECOND), double(TICKS_PER_SECOND));
}

TEST_F(LivesCounterTest, AClockSetBackGrantsAndTakesNothing) {
    // The mark an hour ahead of the clock: the device's clock went back an hour.
    GameDataManagement::SaveLives(3);
    GameDataManagement::SaveTime(platform.clock.NowTicks() + 60 * MINUTE);
    Open();
    EXPECT_EQ(LivesCounter::lives(), 3);
    EXPECT_EQ(Counter().TimeRemainingToNextLife(), "15:00") << "the period starts again from now";
    EXPECT_EQ(GameDataManagement::LoadTime(), platform.clock.NowTicks());
    // And while the game runs.
    platform.clock.AdvanceSeconds(600);
    engine.Frame();
    // The ten minutes counted so far are dropped. If they were kept, the 899 seconds that follow
    // would make 1499, well over a period, and a life would come too early.
    platform.clock.ticks -= 30 * MINUTE;
    engine.RunFrames(2);
    EXPECT_EQ(LivesCounter::lives(), 3);
    platform.clock.AdvanceSeconds(899);
    engine.Frame();
    EXPECT_EQ(LivesCounter::lives(), 3) << "the period counts from when the clock went back";
    platform.clock.AdvanceSeconds(2);
    engine.RunFrames(2);
    EXPECT_EQ(LivesCounter::lives(), 4);
}

TEST_F(LivesCounterTest, AStoredCountOutsideItsBoundsReadsAsTheBound) {
    struct Case {
        // The later count starts from the bound and not from the stored number: -2 reads as 0 and
        // gains three to reach 3, where counting from -2 would give 1.
        int stored, reads, laterReads;
    } cases[] = {{9, 5, 5}, {-2, 0, 3}, {1000000, 5, 5}};
    for (Case c : cases) {
        SCOPED_TRACE(c.stored);
        GameDataManagement::SaveLives(c.stored);
        Open();
        EXPECT_EQ(LivesCounter::lives(), c.reads);
        // Forty-five minutes on: three periods, from the bound.
        platform.clock.AdvanceSeconds(45 * 60);
        engine.RunFrames(2);
        EXPECT_EQ(LivesCounter::lives(), c.laterReads);
    }
}

TEST_F(LivesCounterTest, TheCountStaysWithinItsBoundsAndTheEditorTakesNone) {
    Open();
    LivesCounter::IncreaseLivesByOne();
    EXPECT_EQ(LivesCounter::lives(), 5);
    // Two more losses than there are lives, so the last two must leave the count at 0.
    for (int i = 0; i < 7; ++i) LivesCounter::DecreaseLivesByOne();
    EXPECT_EQ(LivesCounter::lives(), 0);
    engine.Frame();
    EXPECT_EQ(Counter().livesText->text, "+");
    LivesCounter::GetFullSetOfLives();
    EXPECT_EQ(LivesCounter::lives(), 5);
    // Refilling by hand also sets the mark to now, so the time already waited is not credited on
    // top.
    EXPECT_EQ(GameDataManagement::LoadTime(), platform.clock.NowTicks());

    Open("07 Level Editor New");
    // The same call that took lives on the other screen does nothing here, and the label has its
    // own wording.
    LivesCounter::DecreaseLivesByOne();
    EXPECT_EQ(LivesCounter::lives(), 5);
    EXPECT_EQ(Counter().livesText->text, "Lives: 5");
}

TEST_F(LivesCounterTest, TheTimeToTheNextLifeReadsMinutesAndSeconds) {
    Open();
    struct Case {
        // The last row is past the end of the period: 900 - 965 is -65, and as integer division
        // rounds towards zero this splits into -1 and -5, each printed with its own sign.
        int elapsed;
        const char* text;
    } cases[] = {{0, "15:00"}, {835, "01:05"}, {899, "00:01"}, {965, "-01:-05"}};
    for (Case c : cases) {
        // The elapsed time is set by hand and read with no frame in between, so the counter has no
        // chance to replace it from the clock.
        Counter().timeElapsed = c.elapsed;
        EXPECT_EQ(Counter().TimeRemainingToNextLife(), c.text) << c.elapsed;
    }
}

}  // namespace
}  // namespace pb::test
