/*
 * Turns SDL's event queue into InputEvents. Poll takes the window's sizes once, then drains the
 * queue, converting mouse points and finger fractions to the same drawable pixels. A touch is
 * followed by the id in finger_, which lasts between polls, so one pointer runs from press to
 * release. SetTextInput switches SDL's typing mode, without which no Text events arrive.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "platform/sdl/SdlWindow.h"

namespace pb {

// The stop matches textInput_, which starts false; otherwise SetTextInput(false) would return
// early and leave typing on.
SdlInput::SdlInput(SdlWindow& window) : window_(window) {
    // Desktop SDL starts with text input on; the game asks for it only in text fields.
    SDL_StopTextInput();
}

// Calls SDL only on a change, so it can be called with the same value again and again.
void SdlInput::SetTextInput(bool on) {
    if (on == textInput_) return;
    textInput_ = on;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Keys not listed still produce events, as Key::Other.
Key SdlInput::KeyOf(int code) {
    switch (code) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::Shift;
        case SDLK_z: return Key::Z;
        case SDLK_r: return Key::R;
        default: return Key::Other;
    }
}

// Appends to out without clearing it, in the order SDL queued the events.
void SdlInput::Poll(std::vector<InputEvent>& out) {
    Vec2 drawable = window_.DrawableSize();
    Vec2 perPoint = window_.PixelsPerPoint();
    // Mouse positions are window points with y down. At two pixels per point in a 1280 x 1920
    // drawable, a click at (100, 50) becomes (200, 1820).
    auto fromWindow = [&](int x, int y) { return Vec2{x * perPoint.x, drawable.y - y * perPoint.y}; };
    // Finger positions are fractions of the window, so they scale by the drawable alone: (0.25,
    // 0.5) in 1280 x 1920 becomes (320, 960).
    auto fromFinger = [&](float x, float y) { return Vec2{x * drawable.x, drawable.y - y * drawable.y}; };
    auto push = [&](InputEvent::Type type, Vec2 position) {
        InputEvent e;
        e.type = type;
        e.position = position;
        out.push_back(e);
    };

    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: push(InputEvent::Type::Quit, {}); break;
            case SDL_WINDOWEVENT:
                // The picture on screen may be gone or stale: the next frame is drawn anew.
                if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                    ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    window_.RequestRedraw();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: window_.RequestRedraw(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // SDL also reports touches as mouse events under this id; letting them through
                // would press the pointer twice.
                if (ev.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
                bool down = ev.type == SDL_MOUSEBUTTONDOWN;
                Vec2 p = fromWindow(ev.button.x, ev.button.y);
                if (ev.button.button == SDL_BUTTON_LEFT)
                    push(down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, p);
                else if (ev.button.button == SDL_BUTTON_RIGHT)
                    push(down ? InputEvent::Type::SecondaryDown : InputEvent::Type::SecondaryUp, p);
                break;
            }
            case SDL_MOUSEMOTION:
                if (ev.motion.which != SDL_TOUCH_MOUSEID) push(InputEvent::Type::PointerMove, fromWindow(ev.motion.x, ev.motion.y));
                break;
            case SDL_FINGERDOWN:
                // Further fingers are ignored until the first one lifts, so the pointer can't jump
                // between them.
                if (finger_ < 0) {
                    finger_ = ev.tfinger.fingerId;
                    push(InputEvent::Type::PointerDown, fromFinger(ev.tfinger.x, ev.tfinger.y));
                }
                break;
            case SDL_FINGERMOTION:
                if (ev.tfinger.fingerId == finger_) push(InputEvent::Type::PointerMove, fromFinger(ev.tfinger.x, ev.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (ev.tfinger.fingerId == finger_) {
                    // Frees the pointer: the next finger to go down takes it, but one that is
                    // already down does not.
                    finger_ = -1;
                    push(InputEvent::Type::PointerUp, fromFinger(ev.tfinger.x, ev.tfinger.y));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key gives one KeyDown and one KeyUp; the system's repeats are dropped.
                if (ev.key.repeat) break;
                InputEvent e;
                e.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                e.key = KeyOf(ev.key.keysym.sym);
                out.push_back(e);
                break;
            }
            case SDL_TEXTINPUT: {
                InputEvent e;
                e.type = InputEvent::Type::Text;
                // The text is UTF-8 and may hold more than one byte or character.
                e.text = ev.text.text;
                out.push_back(e);
                break;
            }
            default: break;
        }
    }
}

}  // namespace pb
