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
#include "screens/LayoutElements.h"

namespace pb {

namespace {

using namespace showcase::dialog;

GameObject* Sprite(const std::string& name, const char* sprite, Vec2 size, Vec3 at, Color color = Color::White()) {
    auto* o = GameObject::Create(name);
    o->localPosition = at;
    o->AddComponent<SpriteRenderer>(sprite, size)->color = color;
    return o;
}

Label* Text(const std::string& name, const std::string& text, float size, Vec3 at, Color color, GameObject* parent = nullptr) {
    auto* o = GameObject::Create(name, parent);
    o->localPosition = at;
    auto* l = o->AddComponent<Label>(text, size);
    l->color = color;
    return l;
}

void AddEffect(const char* name, ParticleEmitter::Settings settings, Vec3 at, float every) {
    auto* o = GameObject::Create(name);
    o->localPosition = at;
    settings.loop = true;
    settings.duration = every;
    o->AddComponent<ParticleEmitter>(settings)->Play();
}

void Layout() {
    auto* camera = GameObject::Create("Main Camera");
    camera->localPosition = {0, 0, -100};
    camera->AddComponent<Camera>();
    camera->AddComponent<FitCamera>();
    Sprite("Background", sprites::Background, {640, 960}, {0, 0, 50})->AddComponent<CoverView>();
    Sprite("Dim", sprites::Shade, {640, 960}, {0, 0, 40})->AddComponent<CoverView>();

    const Color ink = Color::Hex(0x1d2b5c), soft = Color::Hex(0x4e5e8c);
    // The top bar of a play screen, over the veil like everything else behind the popup.
    Sprite("Top Bar", sprites::StripBack, {620, 110}, {0, kTopBarY, 30});
    Sprite("Undo", sprites::ButtonUndo, {72, 72}, {-260, kTopBarY, 29});
    Sprite("Destroyer", sprites::ButtonBomb, {72, 72}, {-180, kTopBarY, 29});
    Sprite("Time Icon", sprites::IconClock, {38, 38}, {-112, kTopBarY, 29});
    Text("Time", "0:42", 26, {-62, kTopBarY, 29}, Color::White());
    Sprite("Moves Icon", sprites::IconGem, {38, 38}, {6, kTopBarY, 29});
    Text("Moves", "9/12", 26, {56, kTopBarY, 29}, Color::White());
    Sprite("Gold Icon", sprites::IconGoldBall, {30, 30}, {104, kTopBarY, 29});
    Sprite("Switch", sprites::Toggle, {96, 44}, {170, kTopBarY, 29});
    Sprite("Knob", sprites::ToggleKnob, {38, 38}, {190, kTopBarY, 28.5f});
    Sprite("Music", sprites::MusicOn, {60, 60}, {244, kTopBarY + 8, 29});
    Sprite("Music Off", sprites::MusicOff, {40, 40}, {278, kTopBarY - 28, 29});
    Sprite("Panel", sprites::Panel, kPanelSize, {kPanelCentre.x, kPanelCentre.y, 0});
    Text("Title", "<size=46>Level clear!</size>", 32, {0, kTitleY, -1}, ink);
    // The star and the tick are not in Comfortaa: they come from DejaVu Sans.
    Text("Subtitle", "12 moves \xe2\x98\x85 best 12 \xe2\x9c\x93", 24, {0, kSubtitleY, -1}, soft);

    for (int i = 0; i < 3; ++i) {
        bool middle = i == 1;
        Vec3 at{-120.f + 120 * i, kGoldBallsY + (middle ? 14 : 0), -1};
        Sprite("Gold Ball " + std::to_string(i + 1), sprites::GoldBall, middle ? Vec2{100, 100} : Vec2{80, 80}, at);
        AddEffect("Star Particles", ParticleEmitter::StarParticles(), {at.x, at.y, -2}, 1.6f + 0.2f * i);
    }
    Sprite("Gem", sprites::Gem, {48, 48}, {-150, kScoreY, -1});
    Text("Score", "<size=56>18 000</size>", 32, {20, kScoreY, -1}, ink);

    auto* message = Text("Message", "Red balls can only be in pairs. Check the symbols on the red balls.", kMessageSize,
                         {kMessageCentre.x, kMessageCentre.y, -1}, ink);
    message->box = kMessageBox;
    message->align = TextAlign::Left;
    auto* hint = Text("Hint", "tap Next to go on", 20, {0, kHintY, -1}, soft);
    hint->box = {kMessageBox.x, 0};
    hint->align = TextAlign::Right;

    struct ButtonSpec {
        const char* title;
        const char* sprite;
        float x;
    };
    for (auto b : {ButtonSpec{"\xef\x8d\x9c Menu", sprites::ButtonOrange, -170},
                   ButtonSpec{"\xef\xa6\x9a Retry", sprites::ButtonBlue, 0},
                   ButtonSpec{"\xef\x92\xad Next", sprites::ButtonGreen, 170}}) {
        auto* button = Sprite(std::string("Button ") + b.title, b.sprite, {160, 60}, {b.x, kButtonsY, -1});
        Text("Title", b.title, 24, {0, 2, -0.1f}, layout::TitleColorOn(b.sprite), button);
    }

    // A black ball going up in smoke, as the destroyer does it.
    for (int i = -1; i <= 1; ++i)
        Sprite("Floor", i == 0 ? sprites::GridSSSS : sprites::GridRSSR, {80, 80}, {kExplosion.x + 80.f * i, kExplosion.y, 5})
            ->localEulerAngles.z = i > 0 ? 180.f : 0.f;
    for (int i = -1; i <= 1; ++i) Sprite("Hole", sprites::HoleEmpty, {80, 80}, {kExplosion.x + 80.f * i, kExplosion.y, 4});
    Sprite("Ball", sprites::BallBlack, {72, 72}, {kExplosion.x - 80, kExplosion.y, 3});
    AddEffect("Explosion", ParticleEmitter::Explosion(), {kExplosion.x, kExplosion.y, 2}, 1.5f);
    auto flash = ParticleEmitter::GoalFlash();
    flash.colorStart = Color::Hex(0xfff2c0, 0.9f);
    flash.colorEnd = Color::Hex(0xff8a3d, 0);
    AddEffect("Explosion Flash", flash, {kExplosion.x, kExplosion.y, 1}, 1.5f);
    AddEffect("Explosion Sparks", [] {
        auto s = ParticleEmitter::Sparks();
        s.rate = 0;
        s.burst = 16;
        s.spread = 360;
        s.speedMax = 260;
        return s;
    }(), {kExplosion.x, kExplosion.y, 0}, 1.5f);
}

}  // namespace

void RegisterShowcaseDialogScreen() { Screens::Register("Showcase Dialog", Layout); }

}  // namespace pb
