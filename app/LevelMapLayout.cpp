// "02 Levels", the level map of the map's flow: the catalogue as numbered boxes, 25 to a page
// and four pages side by side, each box with the stars of its result. Drag or swipe the pages,
// or use the arrows (buttons and keys); a box plays its level on "Semi Gameplay". Along the top
// the way back to "Levels" and the lives; along the bottom the page arrows and dots. A locked
// box opens the unlock popup.
#include <string>

#include "app/CommonLayout.h"
#include "app/PopupLayout.h"
#include "app/Screens.h"
#include "assets/SoundNames.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/UI.h"
#include "level/RunTimeValues.h"
#include "progress/GameDataManagement.h"
#include "progress/LevelBoxScript.h"
#include "progress/LevelLocker.h"
#include "progress/LevelsScript.h"
#include "progress/UnlockLevelsPopup.h"
#include "services/AdsSettings.h"

namespace pb {

namespace {

using namespace layout;

constexpr int PAGES = 4;
constexpr int COLUMNS = 5;
constexpr Vec2 BOX{100, 116};
constexpr Vec2 BOX_SPACING{116, 128};
constexpr float PAGE_Y = -18;  // the centre of a page's boxes
constexpr float STAR = 24;
constexpr float STAR_SPACING = 25;
constexpr Color STAR_SLOT = Color::Hex(0x1d2b5c, 0.16f);  // where a star is still to be earned

void AddHeader(GameObject* canvas, LevelsScript* map) {
    auto* header = Element("Header", canvas, {640, 150}, {0, -75}, {0.5f, 1});
    Ref<LevelsScript> m(map);
    AddRoundButton("Back Button", header, "Icon-F141", {-262, 0}, [m] { if (m) m->Back(); }, SFX::Back);
    Text(Element("Title", header, {360, 64}, {0, 12}), "Level Map", 48);
    map->pageCaption = Text(Element("Page Caption", header, {360, 32}, {0, -50}), "", 22, SOFT);

    auto* lives = Element("Lives", header, {120, 64}, {244, 0});
    Picture(Element("Heart", lives, {50, 50}, {-20, 0}), "Heart", {50, 50});
    Text(Element("Lives Count", lives, {50, 40}, {24, 0}), std::to_string(GameDataManagement::LoadLives()), 30);
}

GameObject* AddBox(GameObject* page, int level, Vec2 at) {
    auto* box = Element("Box " + std::to_string(level + 1), page, BOX, at, {0.5f, 0.5f}, true);
    box->AddComponent<Button>();
    // A refusal for a locked box; the shimmer for the newest win is a one-shot on the same source.
    box->AddComponent<AudioSource>()->clip = sounds::BLACK_BALL_ERROR;
    auto* script = box->AddComponent<LevelBoxScript>();
    script->XmlLevelID = level;
    script->shimmerSound = sounds::SHIMMER;

    auto* container = Element("Container - Level", box, BOX, {});
    Picture(container, "Level-Tile", {96, 112});
    auto* lock = Element("Container - Lock", container, BOX, {});
    Picture(lock, "Level-Tile-Locked", {96, 112});
    lock->SetActive(false);
    script->levelNumberText = Text(Element("Number", box, {90, 50}, {0, 16}), "", 36, INK);

    // Nothing in the map's flow times a level; the clock stays put away.
    auto* icons = Element("Icons", box, BOX, {});
    script->iconClock = Element("Clock", icons, {22, 22}, {32, 38});
    Picture(script->iconClock, "Icon-Clock", {22, 22});
    script->iconClock->SetActive(false);

    auto* stars = Element("Stars", box, {90, 30}, {0, -30});
    GameObject** slots[] = {&script->star1, &script->star2, &script->star3};
    for (int i = 0; i < 3; ++i) {
        Vec2 place{STAR_SPACING * float(i - 1), i == 1 ? 3.f : 0.f};
        Picture(Element("Slot " + std::to_string(i + 1), stars, {STAR, STAR}, place), "Star", {STAR, STAR}, STAR_SLOT);
        *slots[i] = Element("Star " + std::to_string(i + 1), stars, {STAR, STAR}, place);
        Picture(*slots[i], "Star", {STAR, STAR});
    }
    return box;
}

LevelsScript* AddPages(GameObject* canvas) {
    // A plain object, not an interface element: the drag and the page turns place it by its own
    // position.
    auto* tables = GameObject::Create("Tables", canvas);
    tables->localPosition = {0, PAGE_Y, 0};
    auto* map = tables->AddComponent<LevelsScript>();
    map->tables = tables;
    map->numberOfWorlds = PAGES;
    for (int p = 0; p < PAGES; ++p) {
        auto* page = GameObject::Create("Page " + std::to_string(p + 1), tables);
        map->pages.push_back(page);
        for (int i = 0; i < LevelsScript::BOXES_PER_PAGE; ++i) {
            int row = i / COLUMNS, column = i % COLUMNS;
            Vec2 at{BOX_SPACING.x * float(column - COLUMNS / 2), BOX_SPACING.y * float(COLUMNS / 2 - row)};
            AddBox(page, p * LevelsScript::BOXES_PER_PAGE + i, at);
        }
    }
    return map;
}

void AddFooter(GameObject* canvas, LevelsScript* map) {
    auto* footer = Element("Footer", canvas, {640, 140}, {0, 90}, {0.5f, 0});
    Ref<LevelsScript> m(map);
    map->previousPage = AddButton("Previous Page", footer, "\xe2\x80\xb9", "Button-Round", {76, 76}, {-232, 0},
                                  [m] { if (m) m->MoveLeft(); }, SFX::Click, {}, 44)
                            ->gameObject();
    map->nextPage = AddButton("Next Page", footer, "\xe2\x80\xba", "Button-Round", {76, 76}, {232, 0},
                              [m] { if (m) m->MoveRight(); }, SFX::Click, {}, 44)
                        ->gameObject();
    for (int p = 0; p < PAGES; ++p) {
        auto* dot = Element("Page Dot " + std::to_string(p + 1), footer, {22, 22}, {36.f * (float(p) - 1.5f), 0});
        map->pageMarkers.push_back(Picture(dot, "Level-Tile-Mark-Normal", {22, 22}));
    }
}

void AddUnlockPopup() {
    auto* popup = AddPopupFrame("Unlock Popup", {480, 420}).root;
    auto* unlock = popup->AddComponent<UnlockLevelsPopup>();
    Picture(Element("Lock", popup, {96, 112}, {0, 110}), "Level-Tile-Locked", {96, 112});
    Text(Element("Locked Title", popup, {420, 56}, {0, 14}), "Level locked", 40, INK);
    Text(Element("Locked Hint", popup, {420, 36}, {0, -32}), "Clear the levels before it first", 24, MUTED);
    Ref<UnlockLevelsPopup> u(unlock);
    AddButton("OK Button", popup, "OK", "Button-Green", {220, 76}, {0, -128}, [u] { if (u) u->Close(); });
}

void Layout() {
    AddCamera();
    AddServices();
    // The map's flow plays the catalogue.
    RunTimeValues::isCommunityLevels = false;
    // A menu shows no banner: the play screen's banner is still up when its popup's own answer
    // comes here.
    if (AdsSettings::Instance) AdsSettings::Instance->HideBannerAds();

    auto* canvas = AddCanvas("Level Map");
    LevelsScript* map = AddPages(canvas);
    AddHeader(canvas, map);
    AddFooter(canvas, map);
    AddUnlockPopup();
    GameObject::Create("Level Locker")->AddComponent<LevelLocker>();
}

}  // namespace

void LevelMapLayout() { Layout(); }

}  // namespace pb
