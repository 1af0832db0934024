// The pieces the screens' popups are laid out with: a popup's frame (a root that waits off the
// screen, the shade that travels with it and dims everything behind, the panel, the title and
// a close button in the corner), a button that shows a price in stars, and the star balance
// that opens the star popup when tapped.
#pragma once

#include <functional>
#include <string>

#include "platform/Types.h"

namespace pb {

class Button;
class GameObject;
class Label;
class StarsPopup;

namespace layout {

struct PopupFrame {
    GameObject* root = nullptr;   // carries the popup's behaviour
    GameObject* panel = nullptr;  // the content is laid out on it
};

// The canvas the screen's popups share, over the screen and under the question dialog.
GameObject* AddPopupCanvas();
PopupFrame AddPopupFrame(const std::string& name, GameObject* canvas, Vec2 size, const std::string& title);
// The same on a canvas of its own, over the screen and under the shared popups.
PopupFrame AddPopupFrame(const std::string& name, Vec2 size, const std::string& title = "");
// The round close button in the panel's top right corner.
Button* AddCloseButton(const PopupFrame& frame, Vec2 panelSize, std::function<void()> action);
// A buy button: the title, then the price with a star.
Button* AddPriceButton(const std::string& name, GameObject* parent, const std::string& title, int price, Vec2 size,
                       Vec2 at, std::function<void()> action);
// A big picture of what a popup sells with a gold "+n" on it.
void AddOffer(GameObject* parent, const std::string& sprite, Vec2 size, Vec2 at, const std::string& amount);
// The star balance: a star and the count in gold on a dark pill; a tap opens the star popup.
GameObject* AddStarBalance(GameObject* parent, Vec2 size, Vec2 at, float fontSize);
// The star popup: the balance and free stars for a house advert watched to the end.
StarsPopup* AddStarsPopup(GameObject* canvas);

}  // namespace layout
}  // namespace pb
