// The economy's rules against the classes: the star balance and its bounds, the prize table,
// the wheel coming to rest on the drawn segment, the wheel's tickets, and the booster buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Screens.h"
#include "platform/Clock.h"
#include "progress/BoosterButton.h"
#include "progress/BoosterPopup.h"
#include "progress/Roulette.h"
#include "progress/StarsCount.h"
#include "progress/WheelTurner.h"
#include "screens/ScreenManager.h"
#include "tests/progress/SavedDataFixture.h"

namespace pb::test {
namespace {

using GDM = GameDataManagement;

// Tests here count on the figures of a fresh install, such as the opening balance of 50 stars, so
// one that needs another amount saves it first.
class EconomyTest : public SavedDataTest {
protected:
    void SetUp() override {
        SavedDataTest::SetUp();
        // The popup list is static, so popups left in it by an earlier test in the same process
        // would still be there.
        ScreenManager::popups.clear();
    }
    Engine engine;
};

// Saving and loading leave the number as it is; it is Spend that applies the bounds. A refused
// purchase writes nothing back, which is why -5 is still -5 afterwards, while 10000000 counts as
// MAX_STARS before the 19 come off.
TEST_F(EconomyTest, TheBalanceBuysOnlyWhatItCovers) {
    struct Case {
        int stored, price;
        bool buys;
        int storedAfter;
    } cases[] = {
        {19, 19, true, 0},
        {18, 19, false, 18},
        {59, 59, true, 0},
        {58, 59, false, 58},
        {-5, 19, false, -5},                                            // a damaged entry buys nothing
        {10000000, 19, true, StarsCount::MAX_STARS - 19},               // nor more than the bound
    };
    for (Case c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " stars, price " + std::to_string(c.price));
        GDM::SaveStars(c.stored);
        EXPECT_EQ(StarsCount::Spend(c.price), c.buys);
        EXPECT_EQ(GDM::LoadStars(), c.storedAfter);
    }
}

// The label is compared right after each call, without a frame in between, because the static
// calls must reach it themselves. Only the first text needs a frame.
TEST_F(EconomyTest, GrantsStopAtTheBoundAndTheLabelFollows) {
    auto* label = GameObject::Create("Balance")->AddComponent<Label>();
    GameObject::Find("Balance")->AddComponent<StarsCount>()->balanceLabel = label;
    engine.Frame();
    EXPECT_EQ(label->text, "50");
    StarsCount::Tween();
    EXPECT_EQ(label->text, "51");
    // One star below the bound, a grant of 5 may add only 1. The negative grant that follows must
    // not work as a way of spending.
    GDM::SaveStars(StarsCount::MAX_STARS - 1);
    StarsCount::Add(5);
    EXPECT_EQ(GDM::LoadStars(), StarsCount::MAX_STARS);
    StarsCount::Add(-3);
    EXPECT_EQ(GDM::LoadStars(), StarsCount::MAX_STARS);
    // Saving through the store does not touch the label, and neither does Add with false: 14 stars
    // are stored while the old maximum still shows, until ShowArrival brings the label up to date.
    GDM::SaveStars(10);
    StarsCount::Add(4, false);  // the wheel shows its stars when it rests
    EXPECT_EQ(label->text, std::to_string(StarsCount::MAX_STARS));
    StarsCount::ShowArrival();
    EXPECT_EQ(label->text, "14");
}

TEST_F(EconomyTest, EachRollOfTheDrawHasItsSegment) {
    // The rolls are the two ends of each run: 0-69, 70-79, 80-84, 85-86, 87 alone, 88-91, 92-95
    // and 96-99, together 100 rolls. Changing a weight in the prize table moves these edges.
    struct Case {
        int roll;
        const char* segment;
    } cases[] = {{0, "Star - 5"},   {69, "Star - 5"},  {70, "Star - 10"}, {79, "Star - 10"}, {80, "Star - 15"},
                 {84, "Star - 15"}, {85, "Star - 20"}, {86, "Star - 20"}, {87, "Star - 40"}, {88, "Bomb"},
                 {91, "Bomb"},      {92, "Moves"},     {95, "Moves"},     {96, "Time"},      {99, "Time"}};
    for (Case c : cases) EXPECT_STREQ(Roulette::SegmentFor(c.roll).name, c.segment) << c.roll;
    // Eight segments, 45 degrees apart, each on its own angle.
    std::set<float> angles;
    // An angle of 22.5 plus a multiple of 45 leaves 0 here, for example 67.5 - 22.5 = 45, and 45
    // modulo 45 is 0. One angle off the grid would put a second value in the set.
    for (const auto& segment : Roulette::SEGMENTS) angles.insert(std::fmod(segment.angle - 22.5f, 45.f));
    EXPECT_EQ(angles, std::set<float>{0.f});
    // The set above holds a single 0 however many segments there are, so their number is checked
    // separately.
    EXPECT_EQ(std::size(Roulette::SEGMENTS), 8u);
}

TEST_F(EconomyTest, APrizeGoesToTheBalanceOrTheBoosterStock) {
    // The stocks are read first and compared by difference, so the test does not depend on what a
    // fresh install starts with.
    const int stars = GDM::LoadStars(), destroyers = GDM::LoadDestroyer(), moves = GDM::LoadMoreMoves(),
              time = GDM::LoadMoreTime();
    // The rolls stand for one segment of each kind: 87 is 40 stars, 88 the bomb, 92 the moves and
    // 99 the time.
    Roulette::Grant(Roulette::SegmentFor(87));
    EXPECT_EQ(GDM::LoadStars(), stars + 40);
    Roulette::Grant(Roulette::SegmentFor(88));
    EXPECT_EQ(GDM::LoadDestroyer(), destroyers + 1);
    Roulette::Grant(Roulette::SegmentFor(92));
    EXPECT_EQ(GDM::LoadMoreMoves(), moves + 1);
    Roulette::Grant(Roulette::SegmentFor(99));
    EXPECT_EQ(GDM::LoadMoreTime(), time + 1);
    EXPECT_EQ(GDM::LoadStars(), stars + 40) << "a booster prize pays no stars";
}

// A screen with the wheel popup's working pieces and nothing else.
class WheelTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // The builder makes new objects for each load, so a test can open the screen again and
        // meet a new Roulette with the same saved data.
        Screens::Register("Wheel", [] {
            auto* root = GameObject::Create("Prize Wheel");
            auto* wheel = root->AddComponent<Roulette>();
            wheel->wheel = GameObject::Create("Wheel", root)->AddComponent<WheelTurner>();
            wheel->wheelEnd = GameObject::Create("Wheel End", root);
            wheel->claimButton = GameObject::Create("Spin", root);
            wheel->closeButton = GameObject::Create("Close", root);
            wheel->message = GameObject::Create("No Ticket", root);
            wheel->ticketsText = GameObject::Create("Tickets", root)->AddComponent<Label>();
            // It starts hidden because its becoming active is how the tests know that the wheel
            // has come to rest.
            wheel->wheelEnd->SetActive(false);
        });
        Open();
    }
    void Open() {
        engine.LoadScreenNow("Wheel");
        engine.Frame();
        // Each load builds another Roulette, so a pointer kept from before the load must not be
        // used after it.
        roulette = Roulette::Instance;
    }
    Roulette* roulette = nullptr;
};

TEST_F(WheelTest, TheWheelRestsOnTheDrawnSegmentAtLeastATurnOnAndCelebratesOnce) {
    // The seed fixes the draw, so a failure can be repeated from the seed shown in the trace.
    for (uint64_t seed : {1u, 7u, 42u, 2024u, 99991u}) {
        SCOPED_TRACE(seed);
        platform.random.Seed(seed);
        // Exactly one ticket, so that the count after Claim must be 0 on each pass, whatever the
        // pass before left.
        Roulette::tickets(1);
        roulette->Popup();
        engine.RunFrames(37);  // spinning freely somewhere
        // Read before Claim, so the difference taken at the end holds everything the spin paid.
        const int stars = GDM::LoadStars();
        const float before = roulette->wheel->Angle();
        roulette->Claim();
        EXPECT_EQ(Roulette::tickets(), 0);
        EXPECT_EQ(roulette->ticketsText->text, "0");
        EXPECT_TRUE(roulette->closeButton->ActiveSelf()) << "the prize is the player's already";
        EXPECT_FALSE(ScreenManager::DisableBackButton);
        // The target is an angle that goes on growing past 360, not one folded into a single turn;
        // that is what lets it be compared with the angle before the claim.
        float target = roulette->wheel->targetRotation;
        EXPECT_GE(target - before, 360) << "at least one more whole turn";

        // The limit turns a wheel that never rests into a failure instead of an endless run, and
        // the assertion ends the test there, as the checks below need a resting wheel.
        ASSERT_TRUE(engine.RunUntil([&] { return roulette->wheelEnd->ActiveSelf(); }, 60 * 30));
        // The wheel eases on under a hundredth of a degree a frame; the celebration stays put.
        engine.RunSeconds(0.6);
        // The size is taken once the growth is nearly or fully done. Exactly the same size 30
        // seconds later shows that the small remaining movement of the wheel did not start the
        // celebration again.
        Vec3 grown = roulette->wheelEnd->localScale;
        EXPECT_GT(grown.x, 0.9f);
        engine.RunSeconds(30);
        EXPECT_EQ(roulette->wheelEnd->localScale.x, grown.x);

        // Which segment is under the pointer now, by the angle alone.
        float rest = roulette->wheel->Angle();
        // The remainder folds the difference into -180 to 180, so a rest at 382 degrees is -0.5
        // from a segment at 22.5, where a plain modulo would give 359.5 and miss it. Segments
        // stand 45 degrees apart, so two cannot both be within one degree.
        const Roulette::Segment* under = nullptr;
        for (const auto& segment : Roulette::SEGMENTS)
            if (std::fabs(std::remainder(rest - segment.angle, 360.f)) <= 1.f) under = &segment;
        ASSERT_TRUE(under) << "at rest " << rest << " degrees, more than a degree off any segment's middle";
        int paid = GDM::LoadStars() - stars;
        EXPECT_EQ(paid, under->prize == Roulette::Prize::Stars ? under->stars : 0) << under->name;
        // Closed so that the next seed starts again from Popup.
        roulette->Close();
    }
}

TEST_F(WheelTest, EverySegmentIsWhereTheWheelComesToRestForIt) {
    for (const auto& segment : Roulette::SEGMENTS) {
        SCOPED_TRACE(segment.name);
        roulette->Popup();
        // The number of free frames varies with the segment, so the stop is asked for from
        // different positions: an angle of 67.5 gives 11 + 17 = 28 frames.
        engine.RunFrames(11 + int(segment.angle) % 50);
        // Stopping the wheel directly goes round the ticket and the draw, so each segment is
        // reached for certain and not by luck.
        roulette->wheel->StopRotationAtAngle(segment.angle);
        engine.RunSeconds(30);  // the easing has all but closed on its target
        EXPECT_LE(std::fabs(std::remainder(roulette->wheel->Angle() - segment.angle, 360.f)), 1.f);
    }
}

TEST_F(WheelTest, WithoutATicketTheWheelOffersNoSpin) {
    Roulette::tickets(0);
    roulette->Popup();
    EXPECT_TRUE(roulette->message->ActiveSelf());
    EXPECT_FALSE(roulette->claimButton->ActiveSelf());
    const int stars = GDM::LoadStars();
    // Claim is called although its button is hidden: it has to check the tickets itself, or the
    // count would fall to -1 and a prize would be paid.
    roulette->Claim();
    EXPECT_FALSE(roulette->wheel->stop);
    EXPECT_EQ(Roulette::tickets(), 0);
    EXPECT_EQ(GDM::LoadStars(), stars);
}

TEST_F(WheelTest, ATicketComesWithEachNewDayAndNoneForAClockSetBack) {
    const int64_t DAY = 86400 * TICKS_PER_SECOND;
    // Opening the screen is what hands out the day's ticket, so each step moves the clock and then
    // opens it again.
    auto reopen = [&] {
        Open();
        return Roulette::tickets();
    };
    // SetUp has already opened the wheel once, which gave this ticket.
    EXPECT_EQ(Roulette::tickets(), 1) << "the first day's";
    EXPECT_EQ(reopen(), 1) << "the same day";
    platform.clock.ticks += DAY;
    EXPECT_EQ(reopen(), 2);
    // This lands two days before the first day. The latest day with a ticket must stay remembered:
    // if the earlier day replaced it, returning three days later would pay for the same day twice.
    platform.clock.ticks -= 3 * DAY;
    EXPECT_EQ(reopen(), 2) << "a clock set back";
    platform.clock.ticks += 3 * DAY;
    EXPECT_EQ(reopen(), 2) << "back on the day whose ticket was had";
    platform.clock.ticks += DAY;
    EXPECT_EQ(reopen(), 3);
}

TEST_F(EconomyTest, ABoosterButtonSpendsItsStockOrOpensItsPopup) {
    auto* popup = GameObject::Create("Buy More Moves")->AddComponent<BuyMoreMovesPopup>();
    int given = 0;
    popup->onBought.push_back([&] { ++given; });
    auto* button = GameObject::Create("More Moves")->AddComponent<BuyMoreMovesButton>();
    button->movesText = GameObject::Create("Count")->AddComponent<Label>();
    button->popup = popup;
    // With an argument the call sets the stock, without one it reads it. After the first frame the
    // label follows each set at once.
    BuyMoreMovesButton::moreMoves(2);
    engine.Frame();
    EXPECT_EQ(button->movesText->text, "2");
    // With stock in hand a click takes one and runs the popup's onBought handlers, though the
    // popup itself stays closed.
    button->Clicked();
    EXPECT_EQ(given, 1);
    EXPECT_EQ(BuyMoreMovesButton::moreMoves(), 1);
    EXPECT_EQ(button->movesText->text, "1");
    EXPECT_FALSE(popup->Shown());
    BuyMoreMovesButton::moreMoves(0);
    EXPECT_EQ(button->movesText->text, "+");
    // With no stock the click only opens the popup; the handler count stays at 1 until something
    // is bought.
    button->Clicked();
    EXPECT_TRUE(popup->Shown());
    EXPECT_EQ(given, 1);
    // Only the label stops at 99; the stock is still 120, as the check after the purchase shows.
    BuyMoreMovesButton::moreMoves(120);
    EXPECT_EQ(button->movesText->text, "99");
    // Bought from the popup: the moves are given, the stock stays.
    popup->Buy();
    EXPECT_EQ(given, 2);
    EXPECT_EQ(BuyMoreMovesButton::moreMoves(), 120);
    EXPECT_EQ(GDM::LoadStars(), 50 - BuyMoreMovesPopup::buyValue);
}

}  // namespace
}  // namespace pb::test
