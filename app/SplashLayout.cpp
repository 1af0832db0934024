// The splash: the game's name over a row of its four balls, springing up while the start
// screen loads behind it. The long-lived services are made here first.
#include "app/CommonLayout.h"
#include "app/Screens.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Screens.h"
#include "screens/SplashScript.h"

namespace pb {

namespace {

void Layout() {
    using namespace layout;
    AddCamera();
    AddServices();

    auto* canvas = AddCanvas("Splash");
    auto* logo = Element("Logo", canvas, {520, 360}, {0, 40});
    auto* glow = Element("Glow", logo, {520, 520}, {0, 20});
    Picture(glow, "Flash", {520, 520}, Color::Hex(0x5b8cff, 0.35f));
    Text(Element("Name", logo, {520, 120}, {0, 70}), "pushball", 104);
    const char* balls[] = {"Ball-White", "Ball-Red", "Ball-Blue", "Ball-Black"};
    for (int i = 0; i < 4; ++i) Picture(Element(balls[i], logo, {76, 76}, {-135.f + 90 * i, -50}), balls[i], {76, 76});
    auto* symbol = Element("Symbol", logo, {36, 36}, {-45, -50});
    Picture(symbol, "Ball-Shape-Star", {36, 36});
    Picture(Element("Symbol 2", logo, {36, 36}, {45, -50}), "Ball-Shape-Star", {36, 36});
    Text(Element("Tagline", logo, {520, 50}, {0, -140}), "push the row, fill every goal", 28, SOFT);
    Text(Element("Loading", canvas, {400, 40}, {0, -400}), "loading...", 22, Color::Hex(0xa9c4ff, 0.7f));

    canvas->AddComponent<SplashScript>()->logo = logo;
}

}  // namespace

void SplashLayout() { Layout(); }

}  // namespace pb
