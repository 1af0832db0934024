// "Showcase Dialog": a level-clear popup over the dimmed screen, with size markup, a fallback
// glyph, wrapped and aligned text, gold balls with star particles and an explosion, so text
// and effects can be looked over as a player sees them.
#include <string>

#include "app/FitCamera.h"
#include "app/Screens.h"
#include "app/ShowcaseLayout.h"
#include "assets/SpriteNames.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "engine/Screens.h"
#include "layout/LayoutElements.h"

namespace pb {

namespace {

using namespace showcase::dialog;

// Everything made here stands at the top level, so positions are the screen's own.
GameObject* Sprite(const std::string& name, const char* sprite, Vec2 size, Vec3 at, Color color = Color::White()) {
    auto* o = GameObject::Create(name);
    o->localPosition = at;
    o->AddComponent<SpriteRenderer>(sprite, size)->color = color;
    return o;
}

// Returns the label, not its object, because the message and the hint still need their box and
// alignment set.
Label* Text(const std::string& name, const std::string& text, float size, Vec3 at, Color color, GameObject* parent = nullptr) {
    auto* o = GameObject::Create(name, parent);
    o->localPosition = at;
    auto* l = o->AddComponent<Label>(text, size);
    l->color = color;
    return l;
}

// The settings are taken by value, so changing them here leaves the caller's as they were. Looping
// with the given duration replays an effect that would otherwise be seen once.
void AddEffect(const char* name, ParticleEmitter::Settings settings, Vec3 at, float every) {
    auto* o = GameObject::Create(name);
    o->localPosition = at;
    settings.loop = true;
    settings.duration = every;
    o->AddComponent<ParticleEmitter>(settings)->Play();
}

// Depth does the layering, from back to front: the background at 50, the dimming at 40, the top
// bar at 30 with its pieces just before it, the explosion's row from 5, the panel at 0 and its
// content at -1. A new piece must get a depth that fits this order.
void Layout() {
    auto* camera = GameObject::Create("Main Camera");
    camera->localPosition = {0, 0, -100};
    camera->AddComponent<Camera>();
    camera->AddComponent<FitCamera>();
    Sprite("Background", sprites::BACKGROUND, {640, 960}, {0, 0, 50})->AddComponent<CoverView>();
    Sprite("Dim", sprites::SHADE, {640, 960}, {0, 0, 40})->AddComponent<CoverView>();

    const Color ink = Color::Hex(0x1d2b5c), soft = Color::Hex(0x4e5e8c);
    // The top bar of a play screen, over the veil like everything else behind the popup.
    Sprite("Top Bar", sprites::STRIP_BACK, {620, 110}, {0, TOP_BAR_Y, 30});
    Sprite("Undo", sprites::BUTTON_UNDO, {72, 72}, {-260, TOP_BAR_Y, 29});
    Sprite("Destroyer", sprites::BUTTON_BOMB, {72, 72}, {-180, TOP_BAR_Y, 29});
    Sprite("Time Icon", sprites::ICON_CLOCK, {38, 38}, {-112, TOP_BAR_Y, 29});
    Text("Time", "0:42", 26, {-62, TOP_BAR_Y, 29}, Color::White());
    Sprite("Moves Icon", sprites::ICON_GEM, {38, 38}, {6, TOP_BAR_Y, 29});
    Text("Moves", "9/12", 26, {56, TOP_BAR_Y, 29}, Color::White());
    Sprite("Gold Icon", sprites::ICON_GOLD_BALL, {30, 30}, {104, TOP_BAR_Y, 29});
    Sprite("Switch", sprites::TOGGLE, {96, 44}, {170, TOP_BAR_Y, 29});
    // The knob is half a step nearer than the switch, which would otherwise share its depth. It
    // stands 20 right of the switch's middle, which leaves 9 of the 96 wide track beyond it.
    Sprite("Knob", sprites::TOGGLE_KNOB, {38, 38}, {190, TOP_BAR_Y, 28.5f});
    Sprite("Music", sprites::MUSIC_ON, {60, 60}, {244, TOP_BAR_Y + 8, 29});
    Sprite("Music Off", sprites::MUSIC_OFF, {40, 40}, {278, TOP_BAR_Y - 28, 29});
    Sprite("Panel", sprites::PANEL, PANEL_SIZE, {PANEL_CENTRE.x, PANEL_CENTRE.y, 0});
    // The markup's 46 takes the place of the label's own 32 for the words inside it.
    Text("Title", "<size=46>Level clear!</size>", 32, {0, TITLE_Y, -1}, ink);
    // The star and the tick are not in Comfortaa: they come from DejaVu Sans.
    Text("Subtitle", "12 moves \xe2\x98\x85 best 12 \xe2\x9c\x93", 24, {0, SUBTITLE_Y, -1}, soft);

    for (int i = 0; i < 3; ++i) {
        bool middle = i == 1;
        // The balls stand at -120, 0 and 120; the middle one is 14 higher and 100 wide instead of
        // 80.
        Vec3 at{-120.f + 120 * i, GOLD_BALLS_Y + (middle ? 14 : 0), -1};
        Sprite("Gold Ball " + std::to_string(i + 1), sprites::GOLD_BALL, middle ? Vec2{100, 100} : Vec2{80, 80}, at);
        // The stars are one step nearer than the balls. The repeat times of 1.6, 1.8 and 2.0
        // differ so that the three bursts drift apart and don't flash as one.
        AddEffect("Star Particles", ParticleEmitter::StarParticles(), {at.x, at.y, -2}, 1.6f + 0.2f * i);
    }
    Sprite("Gem", sprites::GEM, {48, 48}, {-150, SCORE_Y, -1});
    Text("Score", "<size=56>18 000</size>", 32, {20, SCORE_Y, -1}, ink);

    auto* message = Text("Message", "Red balls can only be in pairs. Check the symbols on the red balls.", MESSAGE_SIZE,
                         {MESSAGE_CENTRE.x, MESSAGE_CENTRE.y, -1}, ink);
    // The box gives the text a width to wrap in and an edge to align to.
    message->box = MESSAGE_BOX;
    message->align = TextAlign::Left;
    auto* hint = Text("Hint", "tap Next to go on", 20, {0, HINT_Y, -1}, soft);
    // Only the width is taken from the message's box; right alignment needs one to push against.
    hint->box = {MESSAGE_BOX.x, 0};
    hint->align = TextAlign::Right;

    struct ButtonSpec {
        const char* title;
        const char* sprite;
        float x;
    };
    for (auto b : {ButtonSpec{"\xef\x8d\x9c Menu", sprites::BUTTON_ORANGE, -170},
                   ButtonSpec{"\xef\xa6\x9a Retry", sprites::BUTTON_BLUE, 0},
                   ButtonSpec{"\xef\x92\xad Next", sprites::BUTTON_GREEN, 170}}) {
        // The title below becomes a child of this button, so its position is the offset from the
        // button's centre.
        auto* button = Sprite(std::string("Button ") + b.title, b.sprite, {160, 60}, {b.x, BUTTONS_Y, -1});
        Text("Title", b.title, 24, {0, 2, -0.1f}, layout::TitleColorOn(b.sprite), button);
    }

    // A black ball going up in smoke, as the destroyer does it.
    for (int i = -1; i <= 1; ++i)
        Sprite("Floor", i == 0 ? sprites::GRID_SSSS : sprites::GRID_RSSR, {80, 80}, {EXPLOSION.x + 80.f * i, EXPLOSION.y, 5})
            ->localEulerAngles.z = i > 0 ? 180.f : 0.f;
    // The holes lie one step before the three floor pieces, which form a short strip: a round end,
    // a square middle, and the same round end turned by 180 degrees. The ball stands in the left
    // hole, and the middle one stays empty for the explosion.
    for (int i = -1; i <= 1; ++i) Sprite("Hole", sprites::HOLE_EMPTY, {80, 80}, {EXPLOSION.x + 80.f * i, EXPLOSION.y, 4});
    Sprite("Ball", sprites::BALL_BLACK, {72, 72}, {EXPLOSION.x - 80, EXPLOSION.y, 3});
    AddEffect("Explosion", ParticleEmitter::Explosion(), {EXPLOSION.x, EXPLOSION.y, 2}, 1.5f);
    // A goal's flash in other colours: the end colour has zero alpha, so the glow fades out
    // instead of stopping short.
    auto flash = ParticleEmitter::GoalFlash();
    flash.colorStart = Color::Hex(0xfff2c0, 0.9f);
    flash.colorEnd = Color::Hex(0xff8a3d, 0);
    AddEffect("Explosion Flash", flash, {EXPLOSION.x, EXPLOSION.y, 1}, 1.5f);
    // The lambda is called on the spot, to change a few settings inside the argument. With a rate
    // of 0 the steady stream stops and 16 sparks leave at once, over the full 360 degrees. The
    // smoke, the flash and the sparks share the duration of 1.5, so they repeat together as one
    // explosion.
    AddEffect("Explosion Sparks", [] {
        auto s = ParticleEmitter::Sparks();
        s.rate = 0;
        s.burst = 16;
        s.spread = 360;
        s.speedMax = 260;
        return s;
    }(), {EXPLOSION.x, EXPLOSION.y, 0}, 1.5f);
}

}  // namespace

void ShowcaseDialogLayout() { Layout(); }

}  // namespace pb
