/*
 * Runs a prize wheel on a saved balance of tickets. Start adds the day's ticket, Popup shows the
 * wheel and offers a spin, and Claim draws a segment, aims the wheel at it, grants the prize and
 * takes the ticket within one call. CelebrateWithWheelEnd then only displays what was drawn. The
 * static calls work without a wheel object; when there is one, a changed balance reaches its
 * labels through Instance.
 */
#include "progress/Roulette.h"

#include "assets/SpriteNames.h"
#include "engine/Graphics.h"
#include "engine/Tween.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "progress/BoosterButton.h"
#include "progress/GameDataManagement.h"
#include "progress/StarsCount.h"
#include "progress/WheelTurner.h"
#include "screens/ScreenManager.h"

namespace pb {

Roulette* Roulette::Instance = nullptr;

namespace {
constexpr int64_t TICKS_PER_DAY = 86400 * TICKS_PER_SECOND;
}

int Roulette::tickets() { return GameDataManagement::LoadRouletteTickets(); }

void Roulette::tickets(int value) {
    // Saved first, because ShowTickets reads the balance back from the saved data.
    GameDataManagement::SaveRouletteTickets(value);
    if (Instance) Instance->ShowTickets();
}

// The first segment whose lastRoll is not below the roll wins, so SEGMENTS has to be in rising
// order of lastRoll. If two neighbours ended at 10 and 30, a roll of 10 would take the first and
// 11 the second.
const Roulette::Segment& Roulette::SegmentFor(int roll) {
    for (const Segment& segment : SEGMENTS)
        if (roll <= segment.lastRoll) return segment;
    // A roll above the last bound still gets a segment, so the returned reference is valid.
    return SEGMENTS[std::size(SEGMENTS) - 1];
}

void Roulette::Grant(const Segment& segment) {
    switch (segment.prize) {
        case Prize::Stars: StarsCount::Add(segment.stars, false); break;
        // The destroyer's stock is the saved count itself; no destroyer control lives here.
        case Prize::Destroyer: GameDataManagement::SaveDestoryer(GameDataManagement::LoadDestroyer() + 1); break;
        case Prize::MoreMoves: BuyMoreMovesButton::moreMoves(BuyMoreMovesButton::moreMoves() + 1); break;
        case Prize::MoreTime: BuyMoreTimeButton::moreTime(BuyMoreTimeButton::moreTime() + 1); break;
    }
}

const char* Roulette::PrizeSprite(Prize prize) {
    switch (prize) {
        case Prize::Stars: return sprites::STAR;
        case Prize::Destroyer: return sprites::BOMB;
        case Prize::MoreMoves: return sprites::ICON_MOVES;
        case Prize::MoreTime: return sprites::ICON_CLOCK;
    }
    return sprites::STAR;
}

std::string Roulette::PrizeText(const Segment& segment) {
    // Only stars come in varying amounts; the other prizes are one each, which has to match what
    // Grant adds.
    return "+" + std::to_string(segment.prize == Prize::Stars ? segment.stars : 1);
}

// One ticket for each day the game is opened on, counted on the local calendar. A day number
// behind the stored one is a clock set back: nothing, until the stored day has passed.
void Roulette::GrantDailyTicket() {
    // The division drops the time of day, so 23:59 and 00:01 two minutes later give different day
    // numbers.
    int today = int(GameDataManagement::NowTicks() / TICKS_PER_DAY);
    // The default of -1 lies below today's number, so the first run earns a ticket.
    int last = GameDataManagement::LoadInt(DAILY_TICKET_DAY, -1);
    if (today <= last) return;
    GameDataManagement::SaveInt(DAILY_TICKET_DAY, today);
    tickets(tickets() + 1);
    Log::Info("A wheel ticket for today");
}

void Roulette::Awake() { Instance = this; }

void Roulette::OnDestroy() {
    // If another wheel has taken over Instance since, it stays registered.
    if (Instance == this) Instance = nullptr;
}

void Roulette::OnCloned(const CloneMap& map) {
    ticketsText = map.MapBehaviour(ticketsText);
    ticketsBadge = map.MapBehaviour(ticketsBadge);
    claimButton = map.Map(claimButton);
    closeButton = map.Map(closeButton);
    message = map.Map(message);
    wheelEnd = map.Map(wheelEnd);
    prizeText = map.MapBehaviour(prizeText);
    prizeIcon = map.MapBehaviour(prizeIcon);
    wheel = map.MapBehaviour(wheel);
}

void Roulette::Start() {
    // Kept before the celebration shrinks the object to zero, so the tween knows the size to grow
    // back to.
    if (wheelEnd) celebrationScale_ = wheelEnd->localScale;
    GrantDailyTicket();
    ShowTickets();
}

void Roulette::ShowTickets() {
    int count = tickets();
    if (ticketsText) ticketsText->text = std::to_string(count);
    if (ticketsBadge) {
        ticketsBadge->text = std::to_string(count);
        // The badge's parent is switched, so its whole frame disappears at zero tickets and not
        // just the number.
        if (GameObject* badge = ticketsBadge->gameObject()->Parent()) badge->SetActive(count > 0);
    }
}

void Roulette::OfferSpin() {
    bool canSpin = tickets() > 0;
    if (message) message->SetActive(!canSpin);
    if (claimButton) claimButton->SetActive(canSpin);
}

void Roulette::Popup() {
    if (wheel) wheel->Spin();
    if (wheelEnd) wheelEnd->SetActive(false);
    Show();
    OfferSpin();
}

void Roulette::Claim() {
    if (tickets() <= 0) return;  // a stale tap on a spin the balance no longer covers
    claimClicked = true;
    if (claimButton) claimButton->SetActive(false);
    if (closeButton) closeButton->SetActive(false);
    // CelebrateWithWheelEnd returns early while this object is active, so it has to be hidden
    // before the next result can be shown.
    if (wheelEnd) wheelEnd->SetActive(false);
    ScreenManager::DisableBackButton = true;

    // Without a random source the roll is 0.
    int roll = Platform().random ? Platform().random->Range(0, 100) : 0;
    Log::Info("Wheel draw: " + std::to_string(roll));
    const Segment& segment = SegmentFor(roll);
    // Remembered for CelebrateWithWheelEnd, which needs the prize after this call has returned.
    drawn_ = &segment;
    if (wheel) wheel->StopRotationAtAngle(segment.angle);
    // Granted now, so the prize is the player's even if the popup is closed while the wheel
    // still turns, or the game with it.
    Grant(segment);
    tickets(tickets() - 1);

    if (closeButton) closeButton->SetActive(true);
    ScreenManager::DisableBackButton = false;
}

void Roulette::CelebrateWithWheelEnd() {
    // Once the result is up, further calls change nothing and the animation does not restart.
    if (!wheelEnd || wheelEnd->ActiveSelf()) return;
    if (drawn_) {
        if (prizeText) prizeText->text = PrizeText(*drawn_);
        if (prizeIcon) {
            prizeIcon->sprite = PrizeSprite(drawn_->prize);
        }
    }
    // The stars were already added in Claim; this step is about showing them.
    if (drawn_ && drawn_->prize == Prize::Stars) StarsCount::ShowArrival();
    wheelEnd->SetActive(true);
    wheelEnd->localScale = {0, 0, celebrationScale_.z};
    Tweens::Scale(wheelEnd, celebrationScale_, 0.5f).SetEase(Ease::OutBack);
    // Claim has taken its ticket by now, so the button returns only if another one is left;
    // otherwise the message appears.
    OfferSpin();
}

void Roulette::Close() {
    // Closing a popup that is not shown does nothing, so a repeated call is harmless.
    if (!Shown()) return;
    Hide();
    StarsCount::UpdateValue();  // closed before the wheel came to rest
}

}  // namespace pb
