// The prize wheel, a popup of the start screen: eight segments of stars and boosters. A spin
// costs one wheel ticket; the prize is drawn when the player spins, granted at once, and the
// wheel then slows down onto the drawn segment, where the celebration pops up with the prize.
//
// Tickets: one each day the game is opened (a clock set back gives none) and one for every level
// won for the first time (the game controller grants that one).
#pragma once

#include <string>

#include "screens/PopupWindow.h"

namespace pb {

class Label;
class SpriteRenderer;
class WheelTurner;

class Roulette : public Component<Roulette, PopupWindow> {
public:
    enum class Prize { Stars, Destroyer, MoreMoves, MoreTime };
    struct Segment {
        const char* name;
        int lastRoll;  // the draw is a whole number 0..99; this segment takes rolls up to here
        Prize prize;
        int stars;     // for a star prize
        float angle;   // the wheel's turn, degrees, that puts the segment under the pointer
    };
    // In the order of the draw: 70 % five stars, 10 % ten, 5 % fifteen, 2 % twenty, 1 % forty,
    // 4 % each a destroyer, ten more moves or twenty more seconds.
    static constexpr Segment SEGMENTS[] = {
        {"Star - 5", 69, Prize::Stars, 5, 22.5f},      {"Star - 10", 79, Prize::Stars, 10, 67.5f},
        {"Star - 15", 84, Prize::Stars, 15, 157.5f},   {"Star - 20", 86, Prize::Stars, 20, 202.5f},
        {"Star - 40", 87, Prize::Stars, 40, 292.5f},   {"Bomb", 91, Prize::Destroyer, 0, 112.5f},
        {"Moves", 95, Prize::MoreMoves, 0, 247.5f},    {"Time", 99, Prize::MoreTime, 0, 337.5f},
    };
    static constexpr const char* DAILY_TICKET_DAY = "Daily Ticket Day";

    static Roulette* Instance;

    // The ticket balance in the saved data; setting it shows it on the live wheel.
    static int tickets();
    static void tickets(int value);
    // The segment a draw lands on.
    static const Segment& SegmentFor(int roll);
    // Adds the prize to the saved data (the star balance or a booster's stock); the star label
    // shows the stars once the wheel has come to rest on them.
    static void Grant(const Segment& segment);
    // The picture of a prize: on its segment and on the celebration.
    static const char* PrizeSprite(Prize prize);
    // What the celebration says of a prize ("+10", "+1").
    static std::string PrizeText(const Segment& segment);

    // --- set with the screen ---
    Label* ticketsText = nullptr;   // the balance on the popup
    Label* ticketsBadge = nullptr;  // the balance on the wheel's button; its parent hides at none
    GameObject* claimButton = nullptr;
    GameObject* closeButton = nullptr;
    GameObject* message = nullptr;   // shown instead of the spin button with no ticket
    GameObject* wheelEnd = nullptr;  // the celebration
    Label* prizeText = nullptr;      // on the celebration
    SpriteRenderer* prizeIcon = nullptr;
    WheelTurner* wheel = nullptr;

    bool claimClicked = false;

    void Popup() override;
    void Claim();
    void Close() override;
    void CelebrateWithWheelEnd();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    void ShowTickets();
    void OfferSpin();
    static void GrantDailyTicket();
    const Segment* drawn_ = nullptr;
    Vec3 celebrationScale_{1, 1, 1};
};

}  // namespace pb
