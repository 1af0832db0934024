// "Levels", the start screen: the selected level on the preview table, its number, title and
// marks, the strip of level tiles, the normal / challenge switch and the play button with the
// prize wheel's button on its left and the level map's on its right, with the gem count, the
// star balance and the editor and community buttons and the settings (app/MenuPopups.h) along
// the top. On the keyboard the arrows step the level and Enter plays it.
#include <string>

#include "app/CommonLayout.h"
#include "app/MenuPopups.h"
#include "app/PopupLayout.h"
#include "app/WheelLayout.h"
#include "app/PreviewTableLayout.h"
#include "app/Screens.h"
#include "community/CloudInitializer.h"
#include "community/LevelPreviewTable.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Screens.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "level/SharedLevelList.h"
#include "level/World.h"
#include "progress/ChallengeModeCounter.h"
#include "progress/GemSetter.h"
#include "progress/GoldenBallSetter.h"
#include "progress/LevelStatusText.h"
#include "progress/LevelTitleSetter.h"
#include "progress/MiniMapLevelSetter.h"
#include "progress/MinimapLevelStatus.h"
#include "progress/MinimapLevelStatusSetter.h"
#include "progress/ModeToggle.h"
#include "progress/PlayButtonLocker.h"
#include "progress/PopulateHorizontalScrollMinimap.h"
#include "screens/AlphaTesterPopup.h"
#include "screens/ScreenManager.h"
#include "screens/StartScreenScript.h"

namespace pb {

namespace {

using namespace layout;

constexpr int TILES = World::MAXIMUM_LEVELS;  // enough for the longest list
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

void AddSelection(GameObject* canvas, LevelPreviewTable* preview, MiniMapLevelSetter* setter) {
    auto& list = SharedLevelList::Game();
    auto& index = SharedLevelIndex::Game();
    auto* selection = Element("Selection", canvas, {640, 100}, {0, -45});
    auto* status = Text(Element("Level Status", selection, {300, 50}, {0, 18}), "LEVEL 1", 40);
    auto* statusText = status->gameObject()->AddComponent<LevelStatusText>();
    statusText->levelList = &list;
    statusText->levelNumber = &index;
    auto* title = Text(Element("Level Title", selection, {400, 36}, {0, -24}), "", 24, SOFT);
    auto* titleSetter = title->gameObject()->AddComponent<LevelTitleSetter>();
    titleSetter->levelList = &list;
    titleSetter->levelNumber = &index;

    auto* ball = Element("Golden Ball", selection, {44, 44}, {-170, 16});
    Picture(ball, "Gold-Ball", {44, 44})->SetEnabled(false);
    auto* ballSetter = ball->AddComponent<GoldenBallSetter>();
    ballSetter->levelList = &list;
    ballSetter->levelNumber = &index;
    auto* gem = Element("Gem", selection, {44, 44}, {170, 16});
    Picture(gem, "Gem", {44, 44})->SetEnabled(false);
    auto* gemSetter = gem->AddComponent<GemSetter>();
    gemSetter->levelList = &list;
    gemSetter->levelNumber = &index;

    // The arrows step the preview round the list and bring the strip along.
    Ref<LevelPreviewTable> p(preview);
    Ref<MiniMapLevelSetter> m(setter);
    auto* previous = AddButton("Previous Level", canvas, "\xe2\x80\xb9", "Button-Round", {64, 64}, {-270, 150},
                               [p, m] {
                                   if (p) p->PreviousLevel();
                                   if (m) m->Goto();
                               }, SFX::Click, {}, 44);
    auto* next = AddButton("Next Level", canvas, "\xe2\x80\xba", "Button-Round", {64, 64}, {270, 150},
                           [p, m] {
                               if (p) p->NextLevel();
                               if (m) m->Goto();
                           }, SFX::Click, {}, 44);
    previous->shortcuts = {Key::Left};
    next->shortcuts = {Key::Right};
}

SnappingStrip* AddStrip(GameObject* canvas, PopulateHorizontalScrollMinimap*& populate) {
    auto& list = SharedLevelList::Game();
    auto* band = Element("Strip Band", canvas, {640, 140}, {0, -185});
    Picture(band, "Panel-Dark", {660, 140});
    Picture(Element("Strip Focus", band, {108, 128}, {}), "Button", {108, 128}, Color::Hex(0xffc83d, 0.9f));

    auto* strip = Element("Level Strip", band, {640, 140}, {}, {0.5f, 0.5f}, true);
    auto* snapping = strip->AddComponent<SnappingStrip>();
    snapping->spacing = TILE_SPACING;
    const Color unearned = Color::Hex(0x8a98c0, 0.55f);
    for (int i = 0; i < TILES; ++i) {
        auto* tile = Element("Tile " + std::to_string(i + 1), strip, {96, 112}, {TILE_SPACING * i, 0}, {0.5f, 0.5f}, true);
        Picture(tile, "Level-Tile", {96, 112});
        Text(Element("Number", tile, {90, 50}, {0, 12}), std::to_string(i + 1), 32, INK);
        auto* normal = Picture(Element("Normal Mark", tile, {26, 26}, {-17, -30}), "Level-Tile-Mark-Normal", {26, 26}, unearned);
        auto* challenge =
            Picture(Element("Challenge Mark", tile, {26, 26}, {17, -30}), "Level-Tile-Mark-Challenge", {26, 26}, unearned);
        auto* status = tile->AddComponent<MinimapLevelStatus>();
        status->normalModeStatus = normal;
        status->challangeModeStatus = challenge;
        status->normalModeColor = GOLD;
        status->challangeModeColor = CYAN;
        Ref<SnappingStrip> s(snapping);
        tile->AddComponent<Button>()->onClick.push_back([s, i] {
            if (s && !s->IsMoving()) s->GoToScreen(i);
        });
    }
    populate = strip->AddComponent<PopulateHorizontalScrollMinimap>();
    populate->levelList = &list;
    strip->AddComponent<MinimapLevelStatusSetter>()->levelList = &list;
    return snapping;
}

void AddModeToggle(GameObject* canvas) {
    auto* frame = Element("Mode Toggle", canvas, {572, 76}, {0, -300}, {0.5f, 0.5f}, true);
    Picture(frame, "Panel-Dark", {572, 76});
    auto* highlight = Element("Highlight", frame, {282, 64}, {-143, 0});
    Picture(highlight, "Button-Blue", {282, 64});
    auto* normalIcon = Picture(Element("Normal Icon", frame, {38, 38}, {-228, 0}), "Gold-Ball", {38, 38});
    auto* normalLabel = Text(Element("Normal Label", frame, {180, 40}, {-128, 0}), "NORMAL", 26);
    auto* challengeIcon = Picture(Element("Challenge Icon", frame, {38, 38}, {48, 0}), "Gem", {38, 38});
    auto* challengeLabel = Text(Element("Challenge Label", frame, {200, 40}, {160, 0}), "CHALLENGE", 26);
    auto* toggle = frame->AddComponent<Toggle>();
    auto* mode = frame->AddComponent<ModeToggle>();
    mode->toggle = toggle;
    mode->normalIcon = normalIcon;
    mode->normalLabel = normalLabel;
    mode->challengelIcon = challengeIcon;
    mode->challengeLabel = challengeLabel;
    mode->highlight = highlight;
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
    script->countPlay = [](const std::string& checksum) {
        if (CloudInitializer::Instance) CloudInitializer::Instance->IncrementPlayCount(checksum);
    };
    AddHeader(canvas, script);

    PopulateHorizontalScrollMinimap* populate = nullptr;
    SnappingStrip* strip = AddStrip(canvas, populate);
    auto* setter = strip->gameObject()->AddComponent<MiniMapLevelSetter>();
    setter->minimap = strip;
    setter->levelNumber = &index;
    Ref<LevelPreviewTable> p(preview);
    Ref<SnappingStrip> s(strip);
    strip->onSelectionChanged.push_back([p, s](int) {
        if (p && s) p->UpdateLevelFromSlider(s.get());
    });
    AddSelection(canvas, preview, setter);
    AddModeToggle(canvas);

    Ref<StartScreenScript> play(script);
    auto* playButton = AddButton("Play Button", canvas, "PLAY", "Button", {320, 88}, {0, -400},
                                 [play] { if (play) play->PlayLevelButton(); }, SFX::Play, Color::Black(), 40);
    playButton->shortcuts = {Key::Enter};  // unless Tab has put the keyboard on another button
    auto* locker = playButton->gameObject()->AddComponent<PlayButtonLocker>();
    locker->button = playButton;
    locker->buttonLabel = playButton->gameObject()->FindChild("Title")->GetComponent<Label>();
    locker->levelNumber = &index;
    // Right of play: the level map, the other way through the catalogue.
    AddRoundButton("Map Button", canvas, "Icon-Map", {232, -400}, [] {
        if (auto* manager = ScreenManager::Instance()) manager->LoadScene(ScreenNames::LEVEL_MAP);
    });

    // The prize wheel: its button left of play, its popup over the screen, and the star popup
    // the star balance opens over that.
    AddWheelButton(canvas, AddPrizeWheel(popups), {-232, -400});
    AddStarsPopup(popups);

    populate->Populate();
}

}  // namespace

void LevelsLayout() { Layout(); }

}  // namespace pb
