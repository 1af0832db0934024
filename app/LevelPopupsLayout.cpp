/*
 * Builds the play screen's popups on one popup canvas and ties them to the controller, the undo
 * control and the destroyer. The helpers in the unnamed namespace each lay out one kind of popup
 * and bind the buttons that act on that popup; AddLevelPopups calls them from the bottom of the
 * stack upwards, then adds the callbacks that lead from one popup to another or into play. Those
 * callbacks capture Ref handles by value and test them, so an empty handle turns a click or a
 * purchase into nothing. The out-of-moves event is shared by all calls, so its listeners are
 * cleared before a new one is registered.
 */
#include "app/LevelPopupsLayout.h"

#include <string>
#include <type_traits>

#include "app/CommonLayout.h"
#include "app/PopupLayout.h"
#include "assets/SpriteNames.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/UI.h"
#include "layout/GameEvent.h"
#include "play/BlackBallDestroyer.h"
#include "play/GameController.h"
#include "play/GameplayPieces.h"
#include "play/UndoManager.h"
#include "progress/BoosterButton.h"
#include "progress/BoosterPopup.h"
#include "progress/ConfirmRestartPopup.h"
#include "progress/FailedPopup.h"
#include "progress/LivesCounter.h"
#include "progress/SecondChanceOffer.h"
#include "progress/StarsPopup.h"

namespace pb::layout {

namespace {

constexpr Color HINT = Color::Hex(0x5a6fa8);
// The space after the last escape is needed: a hex escape takes in every hex digit that follows
// it, so a title starting with a letter from a to f would be swallowed without it.
const char* RETRY_TITLE = "\xef\xa6\x9a Retry";  // U+F99A
const char* MENU_TITLE = "\xef\x8d\x9c Menu";    // U+F35C

// Built on the first call and the same object ever after. The controller is handed its address, so
// it has to outlive any one layout, and its listeners stay on it from one layout to the next.
GameEvent& OutOfMovesEvent() {
    static GameEvent event("Out Of Moves");
    return event;
}

// The element and the label's box take the same size, so width changes both. The second-chance
// offers pass 420 for their wider panel.
Label* Hint(GameObject* parent, const std::string& name, const std::string& text, Vec2 at, float width = 400) {
    auto* label = Text(Element(name, parent, {width, 70}, at), text, 24, HINT);
    label->box = {width, 70};
    return label;
}

// Works for any popup derived from PopupWindow. The failed popup is not passed through here, so it
// gets no pause or resume event from this layout.
void PauseWith(PopupWindow* popup, const LevelEvents& events) {
    popup->pauseEvent = events.pause;
    popup->resumeEvent = events.resume;
}

ConfirmRestartPopup* AddRestartQuestion(GameObject* canvas, const LevelEvents& events) {
    const Vec2 size{480, 420};
    PopupFrame frame = AddPopupFrame("Restart Popup", canvas, size, "Start again?");
    auto* popup = frame.root->AddComponent<ConfirmRestartPopup>();
    PauseWith(popup, events);
    // Takes the top bar's restart event, not events.restart, which goes to the failed popup;
    // swapping them would mix up a restart by choice with one after a loss.
    popup->restartEvent = events.restartTopBar;
    Hint(frame.panel, "Restart Hint", "Your moves so far will be lost", {0, 98});
    auto* lives = Element("Restart Lives", frame.panel, {200, 70}, {0, 26});
    Picture(Element("Restart Heart", lives, {64, 64}, {-40, 0}), sprites::HEART, {64, 64});
    Text(Element("Restart Lives Counter", lives, {80, 60}, {30, 2}), "5", 40, INK);
    Text(Element("Restart Free", frame.panel, {400, 30}, {0, -28}), "A restart costs no life", 20, HINT);
    Ref<ConfirmRestartPopup> p(popup);
    AddButton("Restart Button", frame.panel, RETRY_TITLE, sprites::BUTTON_GREEN, {200, 76}, {-108, -120},
              [p] { if (p) p->Restart(); }, SFX::Click, Color::White(), 28);
    AddButton("Restart Cancel Button", frame.panel, "Cancel", sprites::BUTTON_BLUE, {200, 76}, {108, -120},
              [p] { if (p) p->Close(); }, SFX::Back, Color::White(), 28);
    return popup;
}

// No close button is added, so the ways out laid out here are Retry and Menu, and Menu goes
// through the popup's Close().
FailedPopup* AddFailedPopup(GameObject* canvas, const LevelEvents& events) {
    const Vec2 size{480, 600};
    PopupFrame frame = AddPopupFrame("Failed Popup", canvas, size, "Level failed");
    auto* popup = frame.root->AddComponent<FailedPopup>();
    popup->restartEvent = events.restart;
    popup->leaveEvent = events.leave;
    Hint(frame.panel, "Failed Hint", "The challenge is lost, and a life with it", {0, 176});

    auto* heart = Element("Failed Heart", frame.panel, {130, 130}, {0, 78});
    Picture(heart, sprites::HEART, {130, 130});
    // The component sits on the heart, but the time and the notice it is given below are children
    // of the panel, so it reaches them by these pointers and not through its own object.
    auto* counter = heart->AddComponent<LivesCounter>();
    counter->livesText = Text(Element("Lives Count", heart, {100, 60}, {0, 6}), "", 46);
    Text(Element("Lives Caption", frame.panel, {300, 30}, {0, 2}), "lives left", 22, HINT);
    // The caption hangs on the time, so both give way to the notice while the lives are full.
    auto* next = Element("Next Life Time", frame.panel, {110, 40}, {96, -34});
    counter->livesTime = Text(next, "", 26, INK);
    // A child of the time, so hiding the time hides it too. Its place counts from the time's
    // centre: 96 - 150 puts it at x -54 on the panel.
    Text(Element("Next Life Caption", next, {220, 40}, {-150, 0}), "Next life in", 24, INK);
    // Shares the line at y -34 with the time and its caption, so the two would overprint if shown
    // together.
    auto* full = Element("Lives Full", frame.panel, {360, 40}, {0, -34});
    Text(full, "Your lives are full", 24, INK);
    counter->livesFull = full;

    Ref<FailedPopup> p(popup);
    AddButton("Failed Retry Button", frame.panel, RETRY_TITLE, sprites::BUTTON_GREEN, {320, 80}, {0, -124},
              [p] { if (p) p->Retry(); }, SFX::Click, Color::White(), 30);
    AddButton("Failed Menu Button", frame.panel, MENU_TITLE, sprites::BUTTON_ORANGE, {320, 80}, {0, -216},
              [p] { if (p) p->Close(); }, SFX::Back, Color::White(), 30);
    return popup;
}

// Filled by position in AddLevelPopups. Every field is a const char*, so two swapped texts still
// compile. The name also begins the names of the hint and the buttons.
struct OfferLook {
    const char* name;
    const char* title;
    const char* hint;
    const char* sprite;
    // Only shown. What a purchase gives is set by the onBought callbacks in AddLevelPopups, so the
    // two have to be changed together.
    const char* amount;
    const char* buyTitle;
    const char* boosterTitle;
};

// An offer of a second chance, with the booster button that spends one from the player's own
// stock in place of stars.
template <class Offer, class BoosterButtonT>
Offer* AddSecondChance(GameObject* canvas, const LevelEvents& events, const OfferLook& look, BoosterButtonT*& button,
                       Label* BoosterButtonT::*countLabel) {
    // The booster button goes back through the reference because the shop popup it needs is built
    // later. countLabel is a pointer to member because the two button classes name their count
    // label differently, movesText and timeText.
    const Vec2 size{500, 680};
    PopupFrame frame = AddPopupFrame(look.name, canvas, size, look.title);
    auto* offer = frame.root->template AddComponent<Offer>();
    PauseWith(offer, events);
    Hint(frame.panel, std::string(look.name) + " Hint", look.hint, {0, 200}, 420);
    AddOffer(frame.panel, look.sprite, {130, 130}, {0, 84}, look.amount);

    Ref<Offer> o(offer);
    auto buy = [o] {
        if (!o) return;
        // Each offer class has its own method, and if constexpr compiles only the matching branch;
        // a plain if would need both methods in both classes. A third offer type would land in the
        // GiveMoreTime branch.
        if constexpr (std::is_same_v<Offer, OutOfMoves>)
            o->GiveMoreMoves();
        else
            o->GiveMoreTime();
    };
    AddPriceButton(std::string(look.name) + " Buy", frame.panel, look.buyTitle, SecondChanceOffer::buyValue,
                   {400, 86}, {0, -50}, buy);
    // This promise is kept by the offers' onBought callbacks in AddLevelPopups, which call
    // GetDestroyers(1).
    auto* gift = Element("Destroyer Gift", frame.panel, {400, 34}, {0, -112});
    Picture(Element("Gift Bomb", gift, {34, 34}, {-152, 0}), sprites::BOMB, {34, 34});
    Text(Element("Gift Text", gift, {300, 34}, {16, 0}), "and a black-ball destroyer", 20, Color::Hex(0xc47300));

    // Made with an empty title and no callback: the title is placed by hand to leave room for the
    // icon and the badge, and the component that takes the click is added only afterwards.
    auto* use = AddButton(std::string(look.name) + " Booster", frame.panel, "", sprites::BUTTON_BLUE, {400, 78},
                          {0, -176}, nullptr);
    Text(Element("Title", use->gameObject(), {300, 56}, {-40, 4}), look.boosterTitle, 28);
    Picture(Element("Booster Icon", use->gameObject(), {52, 52}, {136, 4}), look.sprite, {52, 52});
    auto* badge = Element("Booster Badge", use->gameObject(), {40, 40}, {166, 24});
    Picture(badge, sprites::BADGE, {40, 40});
    button = use->gameObject()->template AddComponent<BoosterButtonT>();
    // Writes to whichever label member the caller named, movesText or timeText.
    button->*countLabel = Text(Element("Booster Count", badge, {40, 40}, {0, 1}), "", 20);
    Ref<BoosterButtonT> b(button);
    use->onClick.push_back([b] { if (b) b->Clicked(); });

    AddButton(std::string(look.name) + " Give Up", frame.panel, "Give up", sprites::BUTTON_ORANGE, {400, 78},
              {0, -268}, [o] { if (o) o->GiveUp(); }, SFX::Back, Color::White(), 28);
    return offer;
}

struct BoosterLook {
    const char* name;
    const char* title;
    const char* hint;
    const char* sprite;
    const char* amount;
};

// Popup must derive from PopupWindow and have Close(), Buy() and a static buyValue, so each shop
// popup carries its own price.
template <class Popup>
Popup* AddBoosterPopup(GameObject* canvas, const LevelEvents& events, const BoosterLook& look) {
    const Vec2 size{480, 560};
    PopupFrame frame = AddPopupFrame(look.name, canvas, size, look.title);
    auto* popup = frame.root->template AddComponent<Popup>();
    PauseWith(popup, events);
    Ref<Popup> p(popup);
    AddCloseButton(frame, size, [p] { if (p) p->Close(); });
    AddOffer(frame.panel, look.sprite, {150, 150}, {0, 84}, look.amount);
    Hint(frame.panel, std::string(look.name) + " Hint", look.hint, {0, -52}, 400);
    AddPriceButton(std::string(look.name) + " Buy", frame.panel, "Buy", Popup::buyValue, {340, 86}, {0, -160},
                   [p] { if (p) p->Buy(); });
    return popup;
}

}  // namespace

// The controller, the undo control and the destroyer in pieces must all be set: the Refs guard
// later callbacks, but the hooks at the end use the pointers directly.
ConfirmRestartPopup* AddLevelPopups(const GameplayPieces& pieces, const LevelEvents& events) {
    GameObject* canvas = AddPopupCanvas();
    Ref<GameController> controller(pieces.controller);
    Ref<UndoManager> undo(pieces.undo);
    Ref<BlackBallDestroyer> destroyer(pieces.destroyer);

    ConfirmRestartPopup* restart = AddRestartQuestion(canvas, events);
    AddFailedPopup(canvas, events);

    // The offers come before the booster popups and the star popup, which open over them.
    BuyMoreMovesButton* movesButton = nullptr;
    BuyMoreTimeButton* timeButton = nullptr;
    auto* outOfMoves = AddSecondChance<OutOfMoves>(canvas, events,
        {"Out Of Moves", "Out of moves", "The challenge has used its best move count. Keep going?", sprites::ICON_MOVES,
         "+10", "10 moves", "Use a booster"},
        movesButton, &BuyMoreMovesButton::movesText);
    auto* timeIsUp = AddSecondChance<TimeIsUp>(canvas, events,
        {"Time Is Up", "Time is up", "The clock has run out. Keep going?", sprites::ICON_CLOCK, "+20s", "20 seconds",
         "Use a booster"},
        timeButton, &BuyMoreTimeButton::timeText);

    auto* undos = AddBoosterPopup<BuyUndosPopup>(canvas, events,
        {"Buy Undos", "More undos", "Ten more moves to take back", sprites::BUTTON_UNDO, "+10"});
    auto* destroyers = AddBoosterPopup<BuyDestroyers>(canvas, events,
        {"Buy Destroyers", "More destroyers", "Three bombs that clear a black ball each", sprites::BUTTON_BOMB, "+3"});
    auto* moreMoves = AddBoosterPopup<BuyMoreMovesPopup>(canvas, events,
        {"Buy More Moves", "More moves", "Ten more moves for this level, at once", sprites::ICON_MOVES, "+10"});
    auto* moreTime = AddBoosterPopup<BuyMoreTimePopup>(canvas, events,
        {"Buy More Time", "More time", "Twenty more seconds for this level, at once", sprites::ICON_CLOCK, "+20s"});
    // The offers had to be built first to lie underneath, so their booster buttons can be linked
    // to the shop popups only now.
    movesButton->popup = moreMoves;
    timeButton->popup = moreTime;
    AddStarsPopup(canvas);

    // What each buy gives.
    undos->onBought.push_back([undo] { if (undo) undo->GetFullSetOfUndos(); });
    destroyers->onBought.push_back([destroyer] { if (destroyer) destroyer->GetFullSetOfDestroyers(); });
    Ref<OutOfMoves> movesOffer(outOfMoves);
    Ref<TimeIsUp> timeOffer(timeIsUp);
    // The moves are added before play resumes, so the game goes on with them in hand. The offer is
    // hidden as well, since this shop popup can be reached from its booster button.
    moreMoves->onBought.push_back([controller, movesOffer] {
        if (controller) {
            controller->GiveMoreMoves(GameController::MORE_MOVES);
            controller->ResumeGame();
        }
        if (movesOffer) movesOffer->Hide();
    });
    moreTime->onBought.push_back([controller, timeOffer] {
        if (controller) {
            controller->GiveMoreTime(GameController::MORE_TIME);
            controller->ResumeGame();
        }
        if (timeOffer) timeOffer->Hide();
    });
    // Unlike the shop callbacks above, this one only gives the goods and neither resumes play nor
    // hides the offer.
    outOfMoves->onBought.push_back([controller, destroyer] {
        if (controller) controller->GiveMoreMoves();
        if (destroyer) destroyer->GetDestroyers(1);
    });
    timeIsUp->onBought.push_back([controller, destroyer] {
        if (controller) controller->GiveMoreTime(GameController::MORE_TIME);
        if (destroyer) destroyer->GetDestroyers(1);
    });

    // Where the shop opens by itself: the undo control and the destroyer asked for with none
    // left, and a challenge out of moves.
    Ref<BuyUndosPopup> u(undos);
    pieces.undo->outOfUndos.push_back([u] { if (u) u->Popup(); });
    Ref<BuyDestroyers> d(destroyers);
    pieces.destroyer->outOfDestroyers.push_back([d] { if (d) d->Popup(); });
    // Without this, each new layout would leave the former popup's listener on the shared event
    // and the list would keep growing.
    OutOfMovesEvent().eventCallbacks.clear();
    OutOfMovesEvent().RegisterListener({outOfMoves, "Popup", [movesOffer] { if (movesOffer) movesOffer->Popup(); }});
    pieces.controller->outOfMovesEvent = &OutOfMovesEvent();
    return restart;
}

}  // namespace pb::layout
