// Timed routines: when each kind of wait resumes, and when routines end with their owner.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Screens.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessPlatform.h"

namespace pb {
namespace {

// A behaviour whose routines write down when they resume. They use the object's own members, so
// they must not run on after it is gone; the tests below check when they end.
class Waiter : public Component<Waiter> {
public:
    std::vector<double> resumedAt;
    std::vector<std::string> log;
    bool flag = false;
    int steps = 0;

    Routine WaitSeconds(double s) {
        co_await WaitForSeconds(s);
        resumedAt.push_back(Time::time());
    }
    Routine Sequence() {
        log.push_back("begin");
        co_await NextFrame();
        log.push_back("frame " + std::to_string(Time::frameCount()));
        co_await WaitForEndOfFrame();
        log.push_back("end of frame " + std::to_string(Time::frameCount()));
        // The condition is asked again while the routine waits, so setting the flag from outside
        // is enough to let it go on.
        co_await WaitUntil([this] { return flag; });
        log.push_back("flag at frame " + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        log.push_back("inner begin");
        co_await WaitForSeconds(0.1);
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer begin");
        // Awaiting another routine starts it at once and holds this one until it has ended.
        co_await Inner();
        log.push_back("outer end");
    }
    // Counts the steps so that Physics can record which step it resumed after.
    void FixedUpdate() override { ++steps; }
    Routine Physics() {
        co_await WaitForFixedUpdate();
        log.push_back("after step " + std::to_string(steps));
        co_await WaitForFixedUpdate();
        log.push_back("after step " + std::to_string(steps));
    }
    Routine Forever() {
        // Never returns by itself. It can end just at its wait, when it is stopped or its owner is
        // switched off or destroyed.
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    Engine engine;
    Waiter* MakeWaiter(const char* name = "waiter") {
        auto* w = GameObject::Create(name)->AddComponent<Waiter>();
        // Frame numbers, times and step counts must be read after this call, because it runs a
        // frame of its own.
        engine.Frame();  // started
        return w;
    }
};

TEST_F(RoutineTest, WaitForSecondsResumesOnFirstFrameAtOrAfterTheTime) {
    // Frame times that do not divide 0.2 evenly, and ones that do (rounding must not make
    // 12 x 1/60 miss 0.2).
    struct Case {
        double frameTime;
        // The first whole number of frames to reach 0.2 s: at 0.03 s six frames give 0.18 and
        // seven give 0.21, while a single frame of 0.25 s is already enough.
        int framesToResume;
    } cases[] = {{1.0 / 60.0, 12}, {0.05, 4}, {0.03, 7}, {0.25, 1}};
    for (auto c : cases) {
        platform.clock.frameTime = c.frameTime;
        auto* w = MakeWaiter();
        double start = Time::time();
        w->StartRoutine(w->WaitSeconds(0.2));
        int frames = 0;
        // The limit of 100 makes a wait that never resumes a failed check and not an endless loop.
        while (w->resumedAt.empty() && frames < 100) {
            engine.Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToResume) << "frame time " << c.frameTime;
        ASSERT_EQ(w->resumedAt.size(), 1u);
        // The small slack lets twelve frames of 1/60 s count as 0.2 s even if their sum falls just
        // short of it.
        EXPECT_GE(w->resumedAt[0] - start, 0.2 - 1e-6);
        GameObject::Destroy(w->gameObject());
        engine.Frame();
    }
}

TEST_F(RoutineTest, FrameEndOfFrameAndConditionWaits) {
    auto* w = MakeWaiter();
    // Taken after the waiter's own start frame, so the next frame is f + 1. The first two waits
    // both end in that frame; the flag is still down in f + 2 and f + 3 and is raised before f +
    // 4.
    int64_t f = engine.FrameCount();
    w->StartRoutine(w->Sequence());
    EXPECT_EQ(w->log, std::vector<std::string>{"begin"}) << "runs at once until its first wait";
    engine.Frame();
    engine.Frame();
    engine.Frame();
    w->flag = true;
    engine.Frame();
    std::vector<std::string> expected{"begin", "frame " + std::to_string(f + 1), "end of frame " + std::to_string(f + 1),
                                      "flag at frame " + std::to_string(f + 4)};
    EXPECT_EQ(w->log, expected);
}

TEST_F(RoutineTest, NestedRoutineResumesItsCallerWhenItEnds) {
    auto* w = MakeWaiter();
    w->StartRoutine(w->Outer());
    EXPECT_EQ(w->log, (std::vector<std::string>{"outer begin", "inner begin"}));
    engine.RunSeconds(0.2);
    EXPECT_EQ(w->log, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(RoutineTest, PhysicsStepWaitResumesAfterEachStep) {
    platform.clock.frameTime = 0.05;  // two or three steps a frame
    auto* w = MakeWaiter();
    // The start frame already took steps, so the expected numbers count on from here.
    int before = w->steps;
    w->StartRoutine(w->Physics());
    engine.Frame();
    // Both waits end within one frame: the second catches the next step of the same frame and does
    // not wait for the next frame.
    EXPECT_EQ(w->log, (std::vector<std::string>{"after step " + std::to_string(before + 1),
                                                "after step " + std::to_string(before + 2)}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    auto* destroyed = MakeWaiter("destroyed");
    auto* deactivated = MakeWaiter("deactivated");
    auto* stopped = MakeWaiter("stopped");
    destroyed->StartRoutine(destroyed->Forever());
    deactivated->StartRoutine(deactivated->Forever());
    auto handle = stopped->StartRoutine(stopped->Forever());
    // Every waiter ticks once here, which is the single log entry expected at the end.
    engine.Frame();
    GameObject::Destroy(destroyed->gameObject());
    deactivated->gameObject()->SetActive(false);
    stopped->StopRoutine(handle);
    engine.RunFrames(5);
    // The handle does not keep the routine alive, so it can tell that the routine is gone. The
    // destroyed waiter's log cannot be read any more, as it went with its object.
    EXPECT_TRUE(handle.expired()) << "a stopped routine's handle empties";
    EXPECT_EQ(deactivated->log.size(), 1u) << "a routine ends when its object goes inactive";
    EXPECT_EQ(stopped->log.size(), 1u);
    deactivated->gameObject()->SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(deactivated->log.size(), 1u) << "and does not come back with it";
}

TEST_F(RoutineTest, RoutinesEndWhenTheirScreenIsUnloadedButKeptOnesGoOn) {
    Screens::Register("routine-a", [] {});
    Screens::Register("routine-b", [] {});
    engine.LoadScreenNow("routine-a");
    auto* onScreen = MakeWaiter("on screen");
    auto* kept = MakeWaiter("kept");
    // Must come before the next screen is loaded, or this object would be unloaded along with the
    // other.
    GameObject::DontDestroyOnLoad(kept->gameObject());
    kept->StartRoutine(kept->Forever());
    Ref<Waiter> screenRef(onScreen);
    onScreen->StartRoutine(onScreen->Forever());
    engine.LoadScreenNow("routine-b");
    EXPECT_FALSE(screenRef);
    // Read after the change of screen, so that the three frames below must add exactly three
    // ticks: the routine neither stopped nor runs twice.
    size_t ticks = kept->log.size();
    engine.RunFrames(3);
    EXPECT_EQ(kept->log.size(), ticks + 3);
}

// Counts every copy of itself, so a copy destroyed twice shows as one destructor too many.
struct Tally {
    int made = 0, gone = 0;
};
struct Counted {
    Tally* tally;
    explicit Counted(Tally* t) : tally(t) { ++tally->made; }
    Counted(const Counted& o) : tally(o.tally) { ++tally->made; }
    // A move counts as made too, and leaves the source's tally in place, because the moved-from
    // object still runs its destructor and is counted there.
    Counted(Counted&& o) noexcept : tally(o.tally) { ++tally->made; }
    ~Counted() { ++tally->gone; }
};

// A routine that keeps a counted object and a shared one across one kind of wait, and what the
// shared count reads once the wait is over. The condition of WaitUntil captures both, as the
// game's web and cloud waits capture their request.
class Keeper : public Component<Keeper> {
public:
    long sharedAfterWait = 0;
    bool flag = false;

    // The parameters are taken by value, so the routine holds its own copies across the wait and
    // releases them when it ends.
    Routine Hold(WaitKind kind, Counted counted, std::shared_ptr<int> shared) {
        switch (kind) {
            case WaitKind::Seconds: co_await WaitForSeconds(0.05); break;
            case WaitKind::SecondsRealtime: co_await WaitForSecondsRealtime(0.05); break;
            case WaitKind::Frame: co_await NextFrame(); break;
            case WaitKind::EndOfFrame: co_await WaitForEndOfFrame(); break;
            case WaitKind::FixedUpdate: co_await WaitForFixedUpdate(); break;
            case WaitKind::Until: {
                // The lambda has a name and is passed as a copy, so several copies of its captures
                // exist during the wait. The braces end its life before the shared count is read
                // below.
                auto raised = [this, counted, shared] { return flag && *shared == 7; };
                co_await WaitUntil(raised);
                break;
            }
            // The inner Hold also writes sharedAfterWait while its own copies still live, but this
            // routine resumes later and overwrites that value.
            case WaitKind::Nested: co_await Hold(WaitKind::Frame, counted, shared); break;
            case WaitKind::None: break;
        }
        sharedAfterWait = shared.use_count();
    }
};

TEST_F(RoutineTest, EveryWaitDestroysWhatItCapturedExactlyOnce) {
    for (WaitKind kind : {WaitKind::Seconds, WaitKind::SecondsRealtime, WaitKind::Frame, WaitKind::EndOfFrame,
                          WaitKind::FixedUpdate, WaitKind::Until, WaitKind::Nested}) {
        SCOPED_TRACE("wait kind " + std::to_string(int(kind)));
        Tally tally;
        auto shared = std::make_shared<int>(7);
        auto* keeper = GameObject::Create("keeper")->AddComponent<Keeper>();
        // Raised beforehand so that the WaitUntil case can end; the other kinds ignore it.
        keeper->flag = true;
        engine.Frame();
        keeper->StartRoutine(keeper->Hold(kind, Counted(&tally), shared));
        // Ten frames have to outlast the two waits of 0.05 s.
        engine.RunFrames(10);
        EXPECT_EQ(keeper->sharedAfterWait, 2) << "the routine's own copy and ours, nothing lost or left";
        // Checked while the keeper is still alive, so the copies must have gone with the routine's
        // end and not with its owner.
        EXPECT_EQ(shared.use_count(), 1) << "every copy the wait made is gone once it ended";
        GameObject::Destroy(keeper->gameObject());
        engine.Frame();
        EXPECT_EQ(tally.made, tally.gone);
    }
}

TEST_F(RoutineTest, ARoutineDestroyedWhileWaitingReleasesWhatItsConditionHolds) {
    Tally tally;
    auto shared = std::make_shared<int>(7);
    auto* keeper = GameObject::Create("keeper")->AddComponent<Keeper>();
    engine.Frame();
    // The flag stays down here, so the condition never holds and destroying the owner is the one
    // way this routine ends.
    keeper->StartRoutine(keeper->Hold(WaitKind::Until, Counted(&tally), shared));
    engine.RunFrames(3);
    EXPECT_GT(shared.use_count(), 1) << "still waiting: the condition holds its copy";
    GameObject::Destroy(keeper->gameObject());
    engine.Frame();
    EXPECT_EQ(shared.use_count(), 1);
    // Equal counts show that the abandoned wait destroyed each of its copies once, none left over
    // and none twice.
    EXPECT_EQ(tally.made, tally.gone);
}

}  // namespace
}  // namespace pb
