/*
 * Builds the prize wheel's popup and the round button that opens it. The prizes are laid out from
 * Roulette::SEGMENTS: a segment's angle gives its middle, which sets both the place of its pieces
 * and the colour of its text. The Roulette component on the popup's root is handed the pieces it
 * needs later, such as the turner, texts, celebration and spin button, and the buttons call back
 * into it. AddPrizeWheel has to run first, since AddWheelButton needs the Roulette it returns.
 */
#include "app/WheelLayout.h"

#include <cmath>
#include <string>

#include "app/CommonLayout.h"
#include "app/PopupLayout.h"
#include "assets/SpriteNames.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "engine/UI.h"
#include "progress/Roulette.h"
#include "progress/WheelTurner.h"

namespace pb::layout {

namespace {

constexpr float WHEEL_SIZE = 440;  // the wheel picture's 480 units, a little smaller
// Distances from the wheel's centre, whose edge is at 220. A 70-unit prize spans 101 to 171 and
// its 40-unit amount 56 to 96, so the two do not touch.
constexpr float PRIZE_RADIUS = 136;
constexpr float AMOUNT_RADIUS = 76;
constexpr float SEGMENT_DEGREES = 45;

// Where a segment sits on the wheel: its middle, in degrees from the wheel's right-hand side,
// counter-clockwise. A segment is under the pointer (at the top, 90 degrees) when the wheel is
// turned by its angle.
float SegmentMiddle(const Roulette::Segment& segment) { return 90 - segment.angle; }

// The wheel's picture colours its segments dark and light in turn, starting dark at 0 degrees.
bool OnLightSegment(float middle) {
    // Adding 360 keeps fmod's result from going negative for middles down to -360. A segment angle
    // of 292.5 has its middle at -202.5, which becomes 157.5; 157.5 / 45 truncates to 3, which is
    // odd, so the segment is light.
    float turned = std::fmod(middle + 360, 360);
    return int(turned / SEGMENT_DEGREES) % 2 == 1;
}

// Only the star count comes from the segment. The other amounts are fixed text, so a change to
// those rewards has to be made here too.
std::string AmountOn(const Roulette::Segment& segment) {
    switch (segment.prize) {
        case Roulette::Prize::Stars: return std::to_string(segment.stars);
        case Roulette::Prize::MoreMoves: return "+10";
        case Roulette::Prize::MoreTime: return "+20s";
        case Roulette::Prize::Destroyer: return "+1";
    }
    return "";
}

// A piece on the wheel at `radius` along the segment's middle, turned so it reads outwards.
GameObject* OnSegment(const std::string& name, GameObject* wheel, float middle, float radius, Vec2 size) {
    float rad = middle * 3.14159265f / 180;
    auto* piece = Element(name, wheel, size, {radius * std::cos(rad), radius * std::sin(rad)});
    // At the top (90 degrees) a piece stays upright; at the right-hand side (0) it is turned by
    // -90, so its top still faces the rim.
    piece->localEulerAngles.z = middle - 90;
    return piece;
}

// The pieces are children of the turning disc, not of the panel, so they keep their segments while
// it spins.
void AddPrizes(GameObject* wheel) {
    for (const Roulette::Segment& segment : Roulette::SEGMENTS) {
        float middle = SegmentMiddle(segment);
        std::string name = segment.name;
        Picture(OnSegment(name, wheel, middle, PRIZE_RADIUS, {70, 70}), Roulette::PrizeSprite(segment.prize), {70, 70});
        Color ink = OnLightSegment(middle) ? INK : Color::White();
        Text(OnSegment(name + " Amount", wheel, middle, AMOUNT_RADIUS, {90, 40}), AmountOn(segment), 30, ink);
    }
}

GameObject* AddCelebration(GameObject* parent, Roulette* roulette, Vec2 at) {
    auto* end = Element("Wheel End", parent, {260, 260}, at);
    Picture(Element("Wheel End Glow", end, {360, 360}, {}), sprites::FLASH, {360, 360}, Color::Hex(0xffd95a, 0.9f));
    auto* disc = Element("Wheel End Disc", end, {200, 200}, {});
    Picture(disc, sprites::PRIZE_DISC, {200, 200});
    // The star and the empty amount are only starting values; roulette keeps both so they can be
    // set to the prize won.
    roulette->prizeIcon = Picture(Element("Wheel End Prize", disc, {96, 96}, {0, 30}), sprites::STAR, {96, 96});
    roulette->prizeText = Text(Element("Wheel End Amount", disc, {180, 60}, {0, -48}), "", 50, Color::Hex(0x7a3c00));
    auto* sparkle = GameObject::Create("Wheel End Sparkle", end);
    auto* particles = sparkle->AddComponent<ParticleEmitter>(ParticleEmitter::StarParticles());
    particles->settings.playOnAwake = true;
    end->SetActive(false);
    return end;
}

}  // namespace

Roulette* AddPrizeWheel(GameObject* popupCanvas) {
    const Vec2 size{580, 820};
    PopupFrame frame = AddPopupFrame("Prize Wheel", popupCanvas, size, "Prize wheel");
    auto* roulette = frame.root->AddComponent<Roulette>();
    // The button callbacks hold this Ref and test it, so a click does nothing once the Roulette is
    // gone.
    Ref<Roulette> r(roulette);
    roulette->closeButton = AddCloseButton(frame, size, [r] { if (r) r->Close(); })->gameObject();

    const Vec2 centre{0, 76};
    // The rim and its lights stand still; the disc of segments turns inside them.
    Picture(Element("Wheel Base", frame.panel, {WHEEL_SIZE, WHEEL_SIZE}, centre), sprites::WHEEL_BASE,
            {WHEEL_SIZE, WHEEL_SIZE});
    auto* wheel = Element("Wheel", frame.panel, {WHEEL_SIZE, WHEEL_SIZE}, centre);
    Picture(wheel, sprites::WHEEL, {WHEEL_SIZE, WHEEL_SIZE});
    AddPrizes(wheel);
    roulette->wheel = wheel->AddComponent<WheelTurner>();
    // The pointer's centre is 6 units inside the wheel's top edge: 76 + 220 - 6 = 290.
    Picture(Element("Wheel Pointer", frame.panel, {60, 80}, {0, centre.y + WHEEL_SIZE / 2 - 6}), sprites::WHEEL_POINTER,
            {60, 80});
    roulette->wheelEnd = AddCelebration(frame.panel, roulette, centre);

    auto* tickets = Element("Tickets", frame.panel, {300, 50}, {0, -196});
    Picture(Element("Ticket", tickets, {64, 44}, {-44, 0}), sprites::TICKET, {64, 44});
    roulette->ticketsText = Text(Element("Tickets Count", tickets, {120, 50}, {44, 2}), "0", 36, INK);
    Text(Element("Tickets Times", tickets, {30, 50}, {4, 2}), "\xc3\x97", 30, INK);  // U+00D7

    auto* spin = AddButton("Spin Button", frame.panel, "Spin", sprites::BUTTON_GREEN, {300, 88}, {0, -300},
                           [r] { if (r) r->Claim(); }, SFX::Play, Color::White(), 40);
    roulette->claimButton = spin->gameObject();
    // Takes the same place as the Spin button. Roulette is given both, as they would overlap if
    // shown together.
    auto* message = Element("No Ticket", frame.panel, {480, 100}, {0, -300});
    auto* line = Text(message, "Out of tickets: a new one comes each day, and with every new level you clear", 22,
                      Color::Hex(0x5a6fa8));
    line->box = {460, 100};
    roulette->message = message;
    return roulette;
}

// The wheel must not be null, as the badge's text is stored in it. It holds one such text, so a
// second button would take over the count from the first.
void AddWheelButton(GameObject* parent, Roulette* wheel, Vec2 at) {
    Ref<Roulette> r(wheel);
    auto* button = AddButton("Wheel Button", parent, "", sprites::BUTTON_ROUND, {96, 96}, at,
                             [r] { if (r) r->Popup(); });
    Picture(Element("Wheel Button Base", button->gameObject(), {70, 70}, {0, 4}), sprites::WHEEL_BASE, {70, 70});
    Picture(Element("Wheel Button Icon", button->gameObject(), {70, 70}, {0, 4}), sprites::WHEEL, {70, 70});
    Picture(Element("Wheel Button Pointer", button->gameObject(), {18, 24}, {0, 34}), sprites::WHEEL_POINTER, {18, 24});
    auto* badge = Element("Wheel Badge", button->gameObject(), {40, 40}, {34, 34});
    Picture(badge, sprites::BADGE, {40, 40});
    wheel->ticketsBadge = Text(Element("Wheel Badge Count", badge, {40, 40}, {0, 1}), "", 20);
}

}  // namespace pb::layout
