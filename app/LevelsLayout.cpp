// "Levels", the start screen: the selected level on the preview table, its number, title and
// marks, the strip of level tiles, the normal / challenge switch and the play button with the
// prize wheel's button on its left and the level map's on its right, with the gem count, the
// star balance and the editor and community buttons and the settings (app/MenuPopups.h) along
// the top. On the keyboard the arrows step the level and Enter plays it.
#include <string>

#include "app/CommonLayout.h"
#include "app/LevelChooserLayout.h"
#include "app/MenuPopups.h"
#include "app/PopupLayout.h"
#include "app/WheelLayout.h"
#include "app/PreviewTableLayout.h"
#include "app/Screens.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/UI.h"
#include "level/SharedLevelList.h"
#include "level/World.h"
#include "progress/ChallengeModeCounter.h"
#include "progress/PopulateHorizontalScrollMinimap.h"
#include "screens/AlphaTesterPopup.h"
#include "screens/ScreenManager.h"
#include "screens/StartScreenScript.h"

namespace pb {

namespace {

using namespace layout;

constexpr float TILE_SPACING = 112;

void AddHeader(GameObject* canvas, StartScreenScript* script) {
    auto* header = Element("Header", canvas, {640, 200}, {0, -100}, {0.5f, 1});
    Text(Element("Game Name", header, {400, 80}, {0, 48}), "pushball", 58);

    // The gem count over the star balance, in the top left corner.
    auto* counter = Element("Gem Counter", header, {150, 40}, {-232, 68});
    Picture(Element("Gem Icon", counter, {34, 34}, {-52, 0}), "Gem", {34, 34});
    // A paler cyan than the gem's own: it reads on the light top of the background.
    auto* count = Text(Element("Count", counter, {110, 40}, {14, 0}), "", 24, Color::Hex(0xaaf2ff));
    count->gameObject()->AddComponent<ChallengeModeCounter>()->currentNumberOfLevels = int(World::Levels().size());
    AddStarBalance(header, {150, 42}, {-232, 24}, 24);

    // The music switch is in the settings, with the sound, the account and the rest.
    AddSettingsButton(header, {252, 48});

    Ref<StartScreenScript> s(script);
    AddButton("Create Button", header, "Create", "Button-Orange", {220, 62}, {-118, -30},
              [s] { if (s) s->CreateButton(); }, SFX::Click, {}, 26);
    AddButton("Community Button", header, "Community", "Button-Blue", {220, 62}, {118, -30},
              [s] { if (s) s->CommunityButton(); }, SFX::Click, {}, 26);
}

// A catalogue tile shows the level's number over its marks.
StripTiles CatalogueTiles() {
    StripTiles tiles;
    tiles.count = World::MAXIMUM_LEVELS;  // enough for the longest list
    tiles.size = {96, 112};
    tiles.spacing = TILE_SPACING;
    tiles.fill = [](GameObject* tile, int i) {
        Text(Element("Number", tile, {90, 50}, {0, 12}), std::to_string(i + 1), 32, INK);
    };
    return tiles;
}

void Layout() {
    AddCamera();
    AddServices();
    AddModalPanel();
    GameObject* popups = AddPopupCanvas();
    AddMenuPopups(popups);
    GameObject::Create("Testers' Invitation")->AddComponent<AlphaTesterPopup>();
    auto& list = SharedLevelList::Game();
    auto& index = SharedLevelIndex::Game();
    list.levels = &World::Levels();

    LevelPreviewTable* preview = AddPreviewTable();
    auto* canvas = AddCanvas("Levels");
    auto* script = canvas->AddComponent<StartScreenScript>();
    script->levelNumber = &index;
    script->levelList = &list;
    AddHeader(canvas, script);

    GameObject* bottom = AddBottomGroup(canvas);
    LevelStrip strip = AddStrip(bottom, preview, CatalogueTiles());
    AddSelection(canvas, preview, strip.setter);
    AddModeToggle(bottom);
    AddPlayButton(bottom, script);
    // Right of play: the level map, the other way through the catalogue.
    AddRoundButton("Map Button", bottom, "Icon-Map", BESIDE_PLAY_RIGHT, [] {
        if (auto* manager = ScreenManager::Instance()) manager->LoadScene(ScreenNames::LEVEL_MAP);
    });

    // The prize wheel: its button left of play, its popup over the screen, and the star popup
    // the star balance opens over that.
    AddWheelButton(bottom, AddPrizeWheel(popups), BESIDE_PLAY_LEFT);
    AddStarsPopup(popups);

    strip.populate->Populate();
}

}  // namespace

void LevelsLayout() { Layout(); }

}  // namespace pb
