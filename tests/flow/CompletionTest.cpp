// The completion counters, the play-mode switch and the try-challenge prompt against stored
// results.
#include "tests/flow/FlowFixture.h"

#include "engine/Graphics.h"
#include "layout/GameEvent.h"
#include "level/RunTimeValues.h"
#include "progress/ChallengeModeCounter.h"
#include "progress/EnableDisableChallengeMode.h"
#include "progress/EnableDisableChallengeModeIfGoalIsAchieved.h"
#include "progress/NormalLevelsCompleted.h"

namespace pb::test {
namespace {

// Checks three pieces of interface that follow stored progress, on bare objects rather than a
// loaded screen. Each test stores its input, lets the component react through one frame or a
// direct call, then reads back label text, active state or scale. The input must be in place
// before that reaction.
class CompletionTest : public FlowTest {
protected:
    template <class Counter>
    std::string Count(int levels) {
        auto* o = GameObject::Create("Counter");
        o->AddComponent<Label>();
        o->AddComponent<Counter>()->currentNumberOfLevels = levels;
        engine.Frame();
        return o->GetComponent<Label>()->text;
    }
};

// Of indices 0 to 9, only 0, 4 and 9 are stored within par, hence 3; widening to 20 brings in
// level 11, hence 4. The normal counter shows 10 although only four of those ten levels have a
// result.
TEST_F(CompletionTest, ChallengeCounterCountsWinsWithinParAndTheNormalCounterEveryLevel) {
    auto& levels = World::Levels();
    for (int i : {0, 4, 9}) GameDataManagement::SaveLevelData(levels[i].checksum, levels[i].moves);  // within par
    GameDataManagement::SaveLevelData(levels[5].checksum, levels[5].moves + 1);                      // above
    GameDataManagement::SaveLevelData(levels[11].checksum, levels[11].moves);                         // beyond N
    EXPECT_EQ(Count<ChallengeModeCounter>(10), "3/10");
    EXPECT_EQ(Count<ChallengeModeCounter>(20), "4/20");  // indices past the catalogue count as not won
    EXPECT_EQ(Count<NormalLevelsCompleted>(10), "10/10");
}

TEST_F(CompletionTest, PlayModeSwitchShowsAndHidesByTheStoredMode) {
    struct Case {
        bool challenge, disableOnChallenge, disableOnNormal, active;
    };
    // Only the flag for the mode in force counts: in challenge mode disableOnNormalMode leaves the
    // object active, and the reverse.
    for (Case c : {Case{true, true, false, false}, Case{true, false, true, true}, Case{false, false, true, false},
                   Case{false, true, false, true}}) {
        GameDataManagement::ChallengeMode(c.challenge);
        auto* o = GameObject::Create("Mode Dependent");
        auto* s = o->AddComponent<EnableDisableChallengeMode>();
        s->disableOnChallengeMode = c.disableOnChallenge;
        s->disableOnNormalMode = c.disableOnNormal;
        engine.Frame();
        EXPECT_EQ(o->ActiveSelf(), c.active) << c.challenge << c.disableOnChallenge << c.disableOnNormal;
    }
}

TEST_F(CompletionTest, TryChallengePromptShowsOnlyAbovePar) {
    World::Levels()[0].moves = 8;
    SharedInt moves;
    auto* o = GameObject::Create("Try Challenge");
    auto* prompt = o->AddComponent<EnableDisableChallengeModeIfGoalIsAchieved>();
    prompt->currentMoves = &moves;
    struct Case {
        int level, moves;
        float scale;
    };
    // With par at 8, 9 moves give scale 1, while 8 and 7 give 0. Level 50 lies past the twelve in
    // the catalogue, so even 99 moves show nothing. The showing case runs first, so the next has
    // something to hide.
    for (Case c : {Case{0, 9, 1}, Case{0, 8, 0}, Case{0, 7, 0}, Case{50, 99, 0}}) {
        RunTimeValues::currentLevel = c.level;
        moves.Value = c.moves;
        prompt->CheckIfPlayerClearedLevelUnderRequiredMoves();
        EXPECT_FLOAT_EQ(o->localScale.x, c.scale) << c.level << " in " << c.moves;
    }
    EXPECT_TRUE(Log::Contains("show try challange mode"));
    EXPECT_TRUE(Log::Contains("hide try challange mode"));
}

}  // namespace
}  // namespace pb::test
