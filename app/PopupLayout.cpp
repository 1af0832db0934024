/*
 * Builds the screens' popups out of elements, pictures, texts and buttons. A frame comes first:
 * its root starts off screen with the shade and the panel as its children, and the title, the
 * close button and the content are then placed on the panel, measured from its centre. A popup's
 * behaviour is added to the root and handed the labels and buttons it has to change later, as the
 * star popup at the end does. Two sorting orders keep a popup on a canvas of its own below those
 * on the shared canvas.
 */
#include "app/PopupLayout.h"

#include <string>
#include <utility>

#include "app/CommonLayout.h"
#include "assets/SpriteNames.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "engine/UI.h"
#include "progress/StarsCount.h"
#include "progress/StarsPopup.h"
#include "screens/PopupWindow.h"

namespace pb::layout {

namespace {

constexpr int POPUP_SORTING_ORDER = 2600;  // over the exit popup, under the question dialog
constexpr int OWN_CANVAS_SORTING_ORDER = 2500;
constexpr Color SHADE_COLOR = Color::Hex(0x050b24, 0.62f);
constexpr Color HINT = Color::Hex(0x5a6fa8);

}  // namespace

GameObject* AddPopupCanvas() { return AddCanvas("Popups", POPUP_SORTING_ORDER); }

PopupFrame AddPopupFrame(const std::string& name, GameObject* canvas, Vec2 size, const std::string& title) {
    PopupFrame frame;
    // Only the root is placed at AWAY; the shade and the panel sit at its centre, so moving the
    // root alone brings the whole popup in or out.
    frame.root = Element(name, canvas, size, {PopupWindow::AWAY, 0}, {0.5f, 0.5f}, true);
    // The shade travels with the popup, so the screen dims while it is open and takes no taps.
    Picture(Element(name + " Shade", frame.root, {1400, 1400}, {}, {0.5f, 0.5f}, true), sprites::SHADE, {1400, 1400},
            SHADE_COLOR);
    frame.panel = Element(name + " Panel", frame.root, size, {}, {0.5f, 0.5f}, true);
    Picture(frame.panel, sprites::PANEL, size);
    // An empty title makes no label at all. Otherwise the label leaves 60 free on either side: on
    // a 480 by 560 panel it is 360 wide with its centre at y 218.
    if (!title.empty())
        Text(Element(name + " Title", frame.panel, {size.x - 120, 60}, {0, size.y / 2 - 62}), title, 38, INK);
    return frame;
}

PopupFrame AddPopupFrame(const std::string& name, Vec2 size, const std::string& title) {
    return AddPopupFrame(name, AddCanvas(name + " Canvas", OWN_CANVAS_SORTING_ORDER), size, title);
}

// The centre lies 26 in from the panel's right and top edges while half the button is 36, so the
// button sticks out 10 past the corner. On a 480 by 560 panel it lands at {214, 254}. The size
// must be the one given to AddPopupFrame, since the frame doesn't keep it.
Button* AddCloseButton(const PopupFrame& frame, Vec2 panelSize, std::function<void()> action) {
    auto* close = AddButton(frame.root->name + " Close", frame.panel, "", sprites::BUTTON_ROUND, {72, 72},
                            {panelSize.x / 2 - 26, panelSize.y / 2 - 26}, std::move(action), SFX::Back);
    Text(Element("Cross", close->gameObject(), {60, 60}, {0, 4}), "\xc3\x97", 48);  // U+00D7
    return close;
}

// The title is centred 46 left of the middle and the price group 70 in from the right edge. At a
// width of 330 the title's box runs from -146 to 54 and the star from 47 to 87. The price is only
// drawn here: the action is not told it, so the caller must charge the same amount.
Button* AddPriceButton(const std::string& name, GameObject* parent, const std::string& title, int price, Vec2 size,
                       Vec2 at, std::function<void()> action) {
    auto* button = AddButton(name, parent, "", sprites::BUTTON_GREEN, size, at, std::move(action), SFX::Click);
    GameObject* o = button->gameObject();
    Text(Element("Title", o, {size.x - 130, 56}, {-46, 4}), title, 30);
    auto* cost = Element("Price", o, {120, 56}, {size.x / 2 - 70, 4});
    Picture(Element("Price Star", cost, {40, 40}, {-28, 0}), sprites::STAR, {40, 40});
    Text(Element("Price Amount", cost, {70, 50}, {22, 0}), std::to_string(price), 32);
    return button;
}

void AddOffer(GameObject* parent, const std::string& sprite, Vec2 size, Vec2 at, const std::string& amount) {
    // The glow first: an object's own picture draws under its children's.
    auto* offer = Element("Offer", parent, size, at);
    Picture(Element("Offer Glow", offer, size * 1.9f, {}), sprites::FLASH, size * 1.9f, Color::Hex(0xffd95a, 0.55f));
    Picture(Element("Offer Picture", offer, size, {}), sprite, size);
    // The tag is centred on the picture's right edge, 10 above its bottom edge, so half of it
    // hangs outside: for a 150 by 150 picture it sits at {75, -65}.
    auto* tag = Element("Offer Amount", offer, {110, 56}, {size.x / 2, -size.y / 2 + 10});
    Picture(tag, sprites::BUTTON_ORANGE, {110, 56});
    Text(Element("Offer Amount Text", tag, {100, 50}, {0, 4}), amount, 30);
}

// The star's size follows the pill's height and the count takes the width that is left. A pill of
// 160 by 50 gets a star of 47.5 centred at x -54.25, and a count box 112.5 wide that reaches the
// right edge.
GameObject* AddStarBalance(GameObject* parent, Vec2 size, Vec2 at, float fontSize) {
    auto* pill = Element("Star Balance", parent, size, at, {0.5f, 0.5f}, true);
    Picture(pill, sprites::BUTTON, size, Color::Hex(0x1b2a6b, 0.9f));
    float icon = size.y * 0.95f;
    Picture(Element("Star Icon", pill, {icon, icon}, {-size.x / 2 + icon / 2 + 2, 1}), sprites::STAR, {icon, icon});
    auto* count = Text(Element("Star Count", pill, {size.x - icon, size.y}, {icon / 2, 1}), "", fontSize, GOLD);
    auto* particles = GameObject::Create("Star Particles", pill);
    auto* emitter = particles->AddComponent<ParticleEmitter>(ParticleEmitter::StarParticles());
    // Without the loop a burst of stars ends by itself instead of repeating for as long as the
    // balance is on screen.
    emitter->settings.loop = false;
    // The count is created empty; StarsCount holds the label and the emitter, so both must be set
    // here.
    auto* stars = pill->AddComponent<StarsCount>();
    stars->balanceLabel = count;
    stars->starParticles = emitter;
    pill->AddComponent<Button>()->onClick.push_back([] { StarsPopup::Open(); });
    return pill;
}

StarsPopup* AddStarsPopup(GameObject* canvas) {
    // The size of a booster popup, which it covers when it opens over one.
    const Vec2 size{480, 560};
    PopupFrame frame = AddPopupFrame("Stars Popup", canvas, size, "Your stars");
    auto* popup = frame.root->AddComponent<StarsPopup>();
    // The buttons' actions hold this Ref and test it before each call, so a tap that comes after
    // the popup is gone does nothing.
    Ref<StarsPopup> p(popup);
    AddCloseButton(frame, size, [p] { if (p) p->CloseThePopUp(); });

    auto* balance = Element("Balance", frame.panel, {300, 180}, {0, 82});
    Picture(Element("Balance Glow", balance, {300, 300}, {}), sprites::FLASH, {300, 300}, Color::Hex(0xffd95a, 0.6f));
    Picture(Element("Balance Star", balance, {150, 150}, {0, 6}), sprites::STAR, {150, 150});
    auto* current = Element("Current Stars", balance, {200, 64}, {0, -2});
    popup->starsText = Text(current, "", 44, Color::Hex(0x7a3c00));

    auto* line = Text(Element("Stars Hint", frame.panel, {400, 80}, {0, -48}),
                      "Watch a short advert to the end for 2 free stars", 24, HINT);
    line->box = {380, 80};

    auto* free = AddButton("Free Stars Button", frame.panel, "", sprites::BUTTON_GREEN, {330, 84}, {0, -160},
                           [p] { if (p) p->Free(); });
    // The "+2" and the hint's "2 free stars" are plain text, not read from StarsPopup, so a change
    // of the reward has to be made in both.
    Text(Element("Title", free->gameObject(), {220, 56}, {-36, 4}), "Free  +2", 32);
    Picture(Element("Free Star", free->gameObject(), {44, 44}, {104, 4}), sprites::STAR, {44, 44});
    popup->freeButton = free->gameObject();
    auto* later = AddButton("Later Button", frame.panel, "Later", sprites::BUTTON_BLUE, {330, 84}, {0, -160},
                            [p] { if (p) p->CloseThePopUp(); }, SFX::Back, Color::White(), 32);
    // Later has the same place and size as the free button, so the two must not show together. It
    // starts hidden, and the popup gets both objects to switch between them.
    later->gameObject()->SetActive(false);
    popup->laterButton = later->gameObject();
    return popup;
}

}  // namespace pb::layout
