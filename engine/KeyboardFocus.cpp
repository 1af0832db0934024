/*
 * Keeps one focused button in file-level state and presses buttons from the keyboard. Update first
 * drops a focus that can no longer be reached, then moves it on Tab, then lets Enter press it, and
 * last tries the shortcuts of the reachable buttons. Tab and shortcuts both take their buttons
 * from ReachableButtons, which builds its list anew at each call. RingOn only fills in the ring's
 * picture, place and size; drawing it is left to the caller.
 */
#include "engine/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "engine/detail/Draw.h"
#include "platform/Renderer.h"

namespace pb {

std::string KeyboardFocus::ringSprite;
Color KeyboardFocus::ringColor = Color::White();

namespace {

// Held as a Ref, so a focused button that has been destroyed reads as no focus.
Ref<Button> focused;
bool tookEnter = false;
// Buttons whose middles lie closer than this in height read as one row.
constexpr float SAME_ROW = 24;

// Walks up the parents, starting with the object itself, so an object counts as within itself.
bool Within(const GameObject* object, const GameObject* root) {
    for (; object; object = object->Parent())
        if (object == root) return true;
    return false;
}

// The button must have a UIElement; Reachable has checked that for the buttons sorted below.
Vec2 Middle(const Button& button) { return button.GetComponent<UIElement>()->CanvasRect().Center(); }

// Every button a tap could reach now, top row first and left to right along a row.
std::vector<Button*> ReachableButtons(Engine& engine) {
    std::vector<Button*> buttons;
    for (auto& object : engine.Objects()) {
        // The kind bits rule out objects without a button before GetComponent has to search by
        // type.
        if (!object->Has(uint8_t(Kind::Button)) || object->IsTemplate() || object->IsMarkedForDestruction()) continue;
        auto* button = object->GetComponent<Button>();
        if (button && KeyboardFocus::Reachable(*button)) buttons.push_back(button);
    }
    std::stable_sort(buttons.begin(), buttons.end(), [](Button* a, Button* b) {
        Vec2 p = Middle(*a), q = Middle(*b);
        if (std::fabs(p.y - q.y) >= SAME_ROW) return p.y > q.y;
        return p.x < q.x;
    });
    return buttons;
}

void Step(Engine& engine, bool back) {
    std::vector<Button*> buttons = ReachableButtons(engine);
    if (buttons.empty()) return;
    auto at = std::find(buttons.begin(), buttons.end(), focused.get());
    // With no focus, or one that is not in the list, Tab starts at the first button and Shift+Tab
    // at the last.
    if (at == buttons.end()) {
        focused = back ? buttons.back() : buttons.front();
        return;
    }
    size_t index = size_t(at - buttons.begin());
    size_t count = buttons.size();
    // Wraps round at both ends. Adding count before taking 1 away keeps the unsigned index from
    // dropping below zero: with 3 buttons, going back from 0 gives (0 + 3 - 1) % 3 = 2.
    focused = buttons[back ? (index + count - 1) % count : (index + 1) % count];
}

}  // namespace

Button* KeyboardFocus::Focused() { return focused.get(); }
void KeyboardFocus::Clear() { focused.reset(); }
bool KeyboardFocus::TookEnter() { return tookEnter; }

bool KeyboardFocus::Reachable(const Button& button) {
    const GameObject* object = button.gameObject();
    if (!button.enabled() || !button.interactable || object->IsTemplate() || !object->ActiveInHierarchy()) return false;
    auto* element = button.GetComponent<UIElement>();
    if (!element || !element->enabled()) return false;
    Vec2 screen = Canvas::CanvasToScreen(element->CanvasRect().Center());
    Vec2 out = detail::OutputSize();
    if (screen.x < 0 || screen.y < 0 || screen.x > out.x || screen.y > out.y) return false;
    const UIElement* top = detail::TopInterfaceElementAt(Engine::Current(), screen);
    // The topmost element may be a child of the button, such as its caption, so anything within
    // the button's object counts. Any other element on top, or none, makes the button unreachable.
    return top && Within(top->gameObject(), object);
}

void KeyboardFocus::Update(Engine& engine) {
    tookEnter = false;
    if (focused && !Reachable(*focused)) focused.reset();
    if (Input::GetKeyDown(Key::Tab)) Step(engine, Input::GetKeyDownWithShift(Key::Tab));
    // The focused button comes before any shortcut, and the return keeps one press of Enter from
    // also setting off a shortcut below. The flag is set before Click, so code run by the click
    // already sees Enter as taken.
    if (Input::GetKeyDown(Key::Enter) && focused) {
        tookEnter = true;
        focused->Click();
        return;
    }
    // A shortcut presses the first button (in reading order) that has it and can be reached.
    for (Key key : engine.input().keysDown) {
        // While a text field has the keyboard, letters and arrows are text: only Enter and the
        // back key still answer the buttons around it.
        if (Input::IsTextInputActive() && key != Key::Enter && key != Key::Back) continue;
        for (Button* button : ReachableButtons(engine)) {
            if (std::find(button->shortcuts.begin(), button->shortcuts.end(), key) == button->shortcuts.end()) continue;
            if (key == Key::Enter) tookEnter = true;
            button->Click();
            return;  // the press may have changed the screen
        }
    }
}

bool KeyboardFocus::RingOn(const GameObject* canvas, SpriteDraw& ring) {
    Button* button = focused.get();
    if (ringSprite.empty() || !button || !Within(button->gameObject(), canvas)) return false;
    auto* element = button->GetComponent<UIElement>();
    if (!element) return false;
    Rect rect = element->CanvasRect();
    float scale = Canvas::ScaleFactor();
    ring.object = "Keyboard Focus";
    ring.sprite = ringSprite;
    ring.color = ringColor;
    ring.onCanvas = true;
    ring.center = Canvas::CanvasToScreen(rect.Center());
    ring.world = Vec3(rect.Center(), 0);
    // The margin is added on both sides in canvas units and then scaled to the screen: a 200 by 60
    // button at scale 2 gets a ring of 428 by 148.
    ring.size = Vec2{rect.w + 2 * RING_MARGIN, rect.h + 2 * RING_MARGIN} * scale;
    return true;
}

}  // namespace pb
