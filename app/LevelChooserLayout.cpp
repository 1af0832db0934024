/*
 * Builds the parts of a level-choosing screen around one shared level list and one shared level
 * index, which the labels, marks and buttons are handed as pointers. A tap on a tile moves the
 * strip, and the strip's selection change updates the preview; the arrows go the other way,
 * stepping the preview and then moving the strip. The strip has to be built before the selection,
 * which needs the strip's setter for its arrows. The toggle and the play button stand in the same
 * bottom group as the strip.
 */
#include "app/LevelChooserLayout.h"

#include <string>

#include "app/CommonLayout.h"
#include "community/LevelPreviewTable.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "level/SharedLevelList.h"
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
#include "screens/StartScreenScript.h"

namespace pb::layout {

// Takes the setter that AddStrip made, and returns the selection group so that a screen can hang
// lines of its own under the title.
GameObject* AddSelection(GameObject* canvas, LevelPreviewTable* preview, MiniMapLevelSetter* setter) {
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
    // The picture starts switched off, so no golden ball shows until something enables it; the gem
    // below starts the same way.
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
    // Both references are tested at each press, so an arrow pressed after the table or the setter
    // is gone does nothing.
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
    return selection;
}

// Anchored to the middle of the canvas's bottom edge and raised by half its height of 480, so it
// stands exactly on that edge. Children are placed from its centre: the strip at 55, the toggle at
// -60, play at -160.
GameObject* AddBottomGroup(GameObject* canvas) { return Element("Bottom Group", canvas, {640, 480}, {0, 240}, {0.5f, 0}); }

LevelStrip AddStrip(GameObject* bottom, LevelPreviewTable* preview, const StripTiles& tiles) {
    auto& list = SharedLevelList::Game();
    auto* band = Element("Strip Band", bottom, {640, 140}, {0, 55});
    Picture(band, "Panel-Dark", {660, 140});
    // For tiles of 150 x 124 the focus is 162 x 140, a rim of 6 at the sides and 8 above and
    // below. It belongs to the band and not to the strip, so it stays in the middle while the
    // tiles pass.
    Vec2 focus{tiles.size.x + 12, tiles.size.y + 16};
    Picture(Element("Strip Focus", band, focus, {}), "Button", focus, Color::Hex(0xffc83d, 0.9f));

    auto* strip = Element("Level Strip", band, {640, 140}, {}, {0.5f, 0.5f}, true);
    auto* snapping = strip->AddComponent<SnappingStrip>();
    snapping->spacing = tiles.spacing;
    const Color unearned = Color::Hex(0x8a98c0, 0.55f);
    // Measured up from the tile's bottom edge: a tile 124 high gives -62 + 26 = -36, so a mark 26
    // high spans -49 to -23. Texts added by a fill must stay above that.
    const float marksY = -tiles.size.y / 2 + 26;
    for (int i = 0; i < tiles.count; ++i) {
        // Tile 0 sits at the strip's centre and the rest follow to the right: with a spacing of
        // 162, tile 3 is at 486. The spacing must match the one given to the snapping strip, or
        // tiles would stop off the focus.
        auto* tile = Element("Tile " + std::to_string(i + 1), strip, tiles.size, {tiles.spacing * i, 0}, {0.5f, 0.5f}, true);
        Picture(tile, "Level-Tile", tiles.size);
        // Runs after the background and before the marks, so the screen's own content comes
        // between them. Tiles without a fill keep just the background and marks.
        if (tiles.fill) tiles.fill(tile, i);
        auto* normal =
            Picture(Element("Normal Mark", tile, {26, 26}, {-17, marksY}), "Level-Tile-Mark-Normal", {26, 26}, unearned);
        auto* challenge = Picture(Element("Challenge Mark", tile, {26, 26}, {17, marksY}), "Level-Tile-Mark-Challenge",
                                  {26, 26}, unearned);
        auto* status = tile->AddComponent<MinimapLevelStatus>();
        status->normalModeStatus = normal;
        status->challangeModeStatus = challenge;
        status->normalModeColor = GOLD;
        status->challangeModeColor = CYAN;
        Ref<SnappingStrip> s(snapping);
        // The tap only asks the strip to move to this tile's index; the level follows through the
        // selection listener below. Taps during a move are ignored, so one move ends before
        // another starts.
        tile->AddComponent<Button>()->onClick.push_back([s, i] {
            if (s && !s->IsMoving()) s->GoToScreen(i);
        });
    }
    LevelStrip made;
    made.strip = snapping;
    made.populate = strip->AddComponent<PopulateHorizontalScrollMinimap>();
    made.populate->levelList = &list;
    strip->AddComponent<MinimapLevelStatusSetter>()->levelList = &list;
    made.setter = strip->AddComponent<MiniMapLevelSetter>();
    made.setter->minimap = snapping;
    made.setter->levelNumber = &SharedLevelIndex::Game();
    Ref<LevelPreviewTable> p(preview);
    Ref<SnappingStrip> s(snapping);
    // The index passed in is not used: the preview is handed the strip itself and reads what it
    // needs from there.
    snapping->onSelectionChanged.push_back([p, s](int) {
        if (p && s) p->UpdateLevelFromSlider(s.get());
    });
    return made;
}

void AddModeToggle(GameObject* bottom) {
    auto* frame = Element("Mode Toggle", bottom, {572, 76}, {0, -60}, {0.5f, 0.5f}, true);
    Picture(frame, "Panel-Dark", {572, 76});
    // Starts over the left, normal half: the frame is 572 wide, so each half is 286 with its
    // centre at -143 or 143, and a width of 282 leaves 2 free on each side.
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

Button* AddPlayButton(GameObject* bottom, StartScreenScript* script) {
    Ref<StartScreenScript> play(script);
    auto* playButton = AddButton("Play Button", bottom, "PLAY", "Button", {320, 88}, {0, -160},
                                 [play] { if (play) play->PlayLevelButton(); }, SFX::Play, Color::Black(), 40);
    playButton->shortcuts = {Key::Enter};  // unless Tab has put the keyboard on another button
    auto* locker = playButton->gameObject()->AddComponent<PlayButtonLocker>();
    locker->button = playButton;
    // Relies on the button having a child named "Title" that carries a Label; the result is used
    // without a test, so renaming that child would break this line.
    locker->buttonLabel = playButton->gameObject()->FindChild("Title")->GetComponent<Label>();
    locker->levelNumber = &SharedLevelIndex::Game();
    return playButton;
}

}  // namespace pb::layout
