// "Community Levels": the start screen over the levels players published. Along the top the way
// back, the screen's name and the community levels won; under them the recent, popular and own
// tabs; then the preview table, the selected level, the strip of level boxes (title, maker and
// plays over the marks), the normal / challenge switch and play, which counts the play first.
#include <string>

#include "app/CommonLayout.h"
#include "app/PreviewTableLayout.h"
#include "app/Screens.h"
#include "app/LevelChooserLayout.h"
#include "community/CloudInitializer.h"
#include "community/CommunityLevelBox.h"
#include "community/CommunityLevels.h"
#include "community/LevelPreviewTable.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "layout/GameEvent.h"
#include "level/SharedLevelList.h"
#include "progress/CommunityLevelsCompleted.h"
#include "progress/MiniMapLevelSetter.h"
#include "progress/PopulateHorizontalScrollMinimap.h"
#include "screens/StartScreenScript.h"

namespace pb {

namespace {

using namespace layout;

// The popular and recent lists hold 50 levels; a player's own may be more, the first 100 get a box.
constexpr int BOXES = 100;
constexpr Vec2 BOX_SIZE{150, 124};
constexpr float BOX_SPACING = 162;
constexpr size_t BOX_TITLE_LENGTH = 13;
constexpr Color FAINT = Color::Hex(0x5a6fa8);

// The code points of the tab icons (the icon set draws them).
constexpr const char* RECENT_CAPTION = "\xef\x80\x97 RECENT";   // U+F017
constexpr const char* POPULAR_CAPTION = "\xef\x81\xad POPULAR";  // U+F06D
constexpr const char* OWN_CAPTION = "\xef\x80\x87 MINE";         // U+F007

GameEvent& LevelsChanged() {
    static GameEvent event("Community Levels Changed");
    return event;
}

StripTiles LevelBoxes() {
    StripTiles tiles;
    tiles.count = BOXES;
    tiles.size = BOX_SIZE;
    tiles.spacing = BOX_SPACING;
    tiles.fill = [](GameObject* tile, int i) {
        auto* box = tile->AddComponent<CommunityLevelBox>();
        box->levelList = &SharedLevelList::Game();
        box->levelIndex = i;
        box->titleLength = BOX_TITLE_LENGTH;
        box->title = Text(Element("Box Title", tile, {140, 30}, {0, 36}), "", 17, INK);
        box->owner = Text(Element("Box Owner", tile, {140, 24}, {0, 13}), "", 15, FAINT);
        box->plays = Text(Element("Box Plays", tile, {140, 24}, {0, -9}), "", 16, INK);
    };
    return tiles;
}

void AddHeader(GameObject* canvas, CommunityLevels* community) {
    auto* header = Element("Header", canvas, {640, 200}, {0, -100}, {0.5f, 1});
    Ref<CommunityLevels> c(community);
    auto* back = AddButton("Back Button", header, "", "Button-Round", {64, 64}, {-252, 48},
                           [c] { if (c) c->Back(); }, SFX::Back);
    Picture(Element("Icon", back->gameObject(), {36, 36}, {0, 3}), "Icon-F141", {36, 36});
    Text(Element("Screen Name", header, {340, 80}, {-10, 48}), "Community", 46);

    // The community levels won, and won within their best count.
    auto* won = Element("Community Results", header, {140, 40}, {232, 48});
    Picture(Element("Gold Icon", won, {30, 30}, {-56, 0}), "Gold-Ball", {30, 30});
    auto* gold = Text(Element("Gold Count", won, {44, 40}, {-22, 0}), "", 24, Color::Hex(0xffc83d));
    Picture(Element("Gem Icon", won, {30, 30}, {14, 0}), "Gem", {30, 30});
    auto* gems = Text(Element("Gem Count", won, {44, 40}, {48, 0}), "", 24, CYAN);
    auto* results = won->AddComponent<CommunityLevelsCompleted>();
    results->gold = gold;
    results->gems = gems;

    struct Tab {
        const char* name;
        const char* caption;
        float x;
        void (CommunityLevels::*select)();
        SpriteRenderer** image;
        Label** text;
    };
    const Tab tabs[] = {
        {"Recent Tab", RECENT_CAPTION, -204, &CommunityLevels::SetRecentLevels, &community->recentButton,
         &community->recentButtonText},
        {"Popular Tab", POPULAR_CAPTION, 0, &CommunityLevels::SetPopularLevels, &community->popularButton,
         &community->popularButtonText},
        {"Mine Tab", OWN_CAPTION, 204, &CommunityLevels::SetMyLevels, &community->mineButton, &community->mineButtonText},
    };
    for (const Tab& tab : tabs) {
        auto select = tab.select;
        auto* button = AddButton(tab.name, header, tab.caption, "Button", {192, 60}, {tab.x, -30},
                                 [c, select] { if (c) (c.get()->*select)(); }, SFX::Click, Color::Black(), 22);
        *tab.image = button->GetComponent<SpriteRenderer>();
        *tab.text = button->gameObject()->FindChild("Title")->GetComponent<Label>();
    }
}

// The selected level's maker and plays, under its title.
void AddSelectionDetails(GameObject* selection) {
    auto* details = selection->AddComponent<CommunityLevelBox>();
    details->levelList = &SharedLevelList::Game();
    details->levelNumber = &SharedLevelIndex::Game();
    details->summary = Text(Element("Level Details", selection, {500, 26}, {0, -54}), "", 18, SOFT);
}

void Layout() {
    AddCamera();
    AddServices();
    AddModalPanel();
    auto& list = SharedLevelList::Game();
    auto& index = SharedLevelIndex::Game();

    LevelPreviewTable* preview = AddPreviewTable();
    auto* canvas = AddCanvas("Community Levels");
    auto* script = canvas->AddComponent<StartScreenScript>();
    script->levelNumber = &index;
    script->levelList = &list;
    script->countPlay = [](const std::string& checksum) {
        if (CloudInitializer::Instance) CloudInitializer::Instance->IncrementPlayCount(checksum);
    };
    auto* community = canvas->AddComponent<CommunityLevels>();
    community->levels = &list;
    community->levelNumber = &index;
    community->levelsChanged = &LevelsChanged();
    AddHeader(canvas, community);

    GameObject* bottom = AddBottomGroup(canvas);
    LevelStrip strip = AddStrip(bottom, preview, LevelBoxes());
    GameObject* selection = AddSelection(canvas, preview, strip.setter);
    AddSelectionDetails(selection);
    AddModeToggle(bottom);
    AddPlayButton(bottom, script);

    // A new list fills the strip from its first box and redraws the preview on its first level.
    auto& changed = LevelsChanged();
    changed.eventCallbacks.clear();
    Ref<PopulateHorizontalScrollMinimap> populate(strip.populate);
    Ref<SnappingStrip> s(strip.strip);
    Ref<LevelPreviewTable> p(preview);
    changed.RegisterListener({strip.populate, "Populate", [populate, s, p] {
        if (populate) populate->Populate();
        if (s) s->GoToScreen(0, false);
        if (p) p->ForceUpdatePreview();
    }});
    // No box shows until a tab is chosen.
    strip.populate->Populate();
}

}  // namespace

void CommunityLevelsLayout() { Layout(); }

}  // namespace pb
