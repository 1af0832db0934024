/*
 * Builds the two popups shown when a level is won, each as a tree of pictures, texts and buttons
 * with a script component on its root. The layout hands the script its objects, sounds and
 * callbacks, then registers a listener on the level-cleared event, which passes the result to
 * ClassicLevelComplete. The callbacks hold Refs to the script and the controller and test them
 * before each use. They read the controller when called, so they see the state at that time and
 * not the state at layout.
 */
#include "app/ClearedPopupLayout.h"

#include "app/CommonLayout.h"
#include "app/PopupLayout.h"
#include "assets/SoundNames.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "engine/UI.h"
#include "layout/GameEvent.h"
#include "play/GameController.h"
#include "play/GameplayPieces.h"
#include "progress/ClearLevelModal.h"
#include "progress/ClearedScript.h"
#include "progress/ClearedScriptLevelEditor.h"
#include "progress/EnableDisableChallengeModeIfGoalIsAchieved.h"
#include "progress/LevelNumber.h"

namespace pb::layout {

namespace {

// An empty socket where a gold ball will land.
constexpr Color SOCKET = Color::Hex(0x1d2b5c, 0.16f);
constexpr Vec2 PANEL{520, 640};
constexpr const char* MAP_TITLE = "\xef\x8d\x9c Map";  // the menu icon, U+F35C

// The level's number over the popup, as its caption and a large figure.
void AddLevelHeading(GameObject* popup) {
    Text(Element("Level Caption", popup, {300, 32}, {0, 262}), "LEVEL", 24, MUTED);
    Text(Element("Level Number", popup, {300, 70}, {0, 218}), "", 62, INK)->gameObject()->AddComponent<LevelNumber>();
}

// Builds one place of the row, with `i` from 0 to 2: x comes out as -140, 0 and 140, and the names
// count from 1. The socket and the ball share one place and size, and the socket is made first.
// Only the ball is returned, so the script handles the ball while the socket stays as it is. The
// sparkle is a child of the ball and goes where it goes.
GameObject* AddGoldBall(GameObject* popup, int i) {
    const float x = 140.f * float(i - 1);
    const float y = i == 1 ? 128 : 108;  // the middle ball sits higher and larger, as on a podium
    const float size = i == 1 ? 124 : 100;
    Picture(Element("Socket " + std::to_string(i + 1), popup, {size, size}, {x, y}), "Gold-Ball", {size, size}, SOCKET);
    auto* ball = Element("Gold Ball " + std::to_string(i + 1), popup, {size, size}, {x, y});
    Picture(ball, "Gold-Ball", {size, size});
    auto* sparkle = GameObject::Create("Star Particles", ball);
    sparkle->AddComponent<ParticleEmitter>(ParticleEmitter::StarParticles());
    return ball;
}

}  // namespace

// The balls hang directly on the popup, while the score and buttons go under "Others", so the
// script can treat the two groups separately. `pieces.levelCleared` must be set, as it is used
// without a test.
ClearedScript* AddClearedPopup(const GameplayPieces& pieces) {
    GameObject* popup = AddPopupFrame("Cleared Popup", PANEL).root;
    popup->AddComponent<AudioSource>();
    auto* cleared = popup->AddComponent<ClearedScript>();
    AddLevelHeading(popup);
    cleared->goldBall1 = AddGoldBall(popup, 0);
    cleared->goldBall2 = AddGoldBall(popup, 1);
    cleared->goldBall3 = AddGoldBall(popup, 2);
    cleared->goldBall1Sound = sounds::GOLD_BALL_POP[0];
    cleared->goldBall2Sound = sounds::GOLD_BALL_POP[1];
    cleared->goldBall3Sound = sounds::GOLD_BALL_POP[2];
    cleared->shimmer = sounds::SHIMMER;

    // As large as the panel and without an offset, so the positions of its children read as
    // positions on the panel.
    auto* others = Element("Others", popup, PANEL, {});
    cleared->others = others;
    Text(Element("Score Caption", others, {300, 30}, {0, 22}), "SCORE", 22, MUTED);
    cleared->scoreText = Text(Element("Score", others, {400, 70}, {0, -22}), "0", 60, INK);
    // Each button's action copies this Ref and does nothing if it tests empty.
    Ref<ClearedScript> c(cleared);
    // The two centres are 236 apart and each button is 216 wide, which leaves a gap of 20 between
    // them. A wider button needs both positions changed.
    AddButton("Map Button", others, MAP_TITLE, "Button-Blue", {216, 76}, {-118, -128},
              [c] { if (c) c->Close(); }, SFX::Back);
    AddButton("Next Button", others, ClearLevelModal::NEXT_TITLE, "Button-Green", {216, 76}, {118, -128},
              [c] { if (c) c->NextLevel(); }, SFX::Win);
    // Above the best count the popup offers the level again in challenge mode; within it, it
    // says so instead.
    auto* challenge = AddButton("Challenge Button", others, "\xef\xa6\x9a Try challenge", "Button-Orange", {330, 68},
                                {0, -222}, [c] { if (c) c->TryChallengeMode(); }, SFX::Click, {}, 26)
                          ->gameObject();
    // The prompt sits on the challenge button's own object, so the scale read from it in the
    // listener below is the button's.
    auto* prompt = challenge->AddComponent<EnableDisableChallengeModeIfGoalIsAchieved>();
    prompt->currentMoves = pieces.movesCounter;
    // Takes the same place as the challenge button, (0, -222), so only one of the two should be
    // visible at a time; the listener below switches this row on or off to match.
    auto* parReached = Element("Par Reached", others, {400, 60}, {0, -222});
    Picture(Element("Par Gem", parReached, {40, 40}, {-146, 0}), "Gem", {40, 40});
    Text(Element("Par Text", parReached, {300, 40}, {24, 0}), "Best count reached!", 26, Color::Hex(0x0a7594));

    cleared->numberOfMoves = pieces.movesCounter;
    Ref<GameController> controller(pieces.controller);
    // Answers null when the controller is gone or holds no level, so callers must test the result.
    // The pointer is borrowed from the controller's `levelInfo`.
    cleared->playedLevel = [controller]() -> const LevelInfo* {
        return controller && controller->levelInfo ? controller->levelInfo.get() : nullptr;
    };
    cleared->finalScore = [controller] { return controller ? controller->finalScore : 0; };

    Ref<EnableDisableChallengeModeIfGoalIsAchieved> p(prompt);
    Ref<GameObject> par(parReached);
    // The order matters here. The prompt is checked first, then its x scale is read: exactly 0
    // counts as a hidden button and shows the "Best count reached!" row, while another scale hides
    // that row. The popup receives the score last, when the choice between the two has been made.
    pieces.levelCleared->RegisterListener({cleared, "ClassicLevelComplete", [c, p, par, controller] {
        if (!c || !controller) return;
        if (p) p->CheckIfPlayerClearedLevelUnderRequiredMoves();
        if (p && par) par->SetActive(p->gameObject()->localScale.x == 0);
        c->ClassicLevelComplete(controller->finalScore);
    }});
    return cleared;
}

// Differs from the other popup in its wiring: `levelCleared` may be null, in which case the popup
// is built but no listener opens it. `restart` is only handed on to the script, which the Retry
// button calls.
ClearedScriptLevelEditor* AddEditorClearedPopup(GameController* controller, GameEvent* levelCleared, GameEvent* restart) {
    const Vec2 size{520, 520};
    GameObject* popup = AddPopupFrame("Editor Cleared Popup", size).root;
    popup->AddComponent<AudioSource>();
    auto* cleared = popup->AddComponent<ClearedScriptLevelEditor>();
    cleared->shimmer = sounds::SHIMMER;
    cleared->restartEvent = restart;
    Picture(Element("Cleared Star", popup, {120, 120}, {0, 160}), "Star", {120, 120});

    auto* others = Element("Others", popup, size, {});
    cleared->others = others;
    Text(Element("Cheer", others, {440, 60}, {0, 58}), "Level cleared!", 44, INK);
    Text(Element("Cheer Hint", others, {440, 36}, {0, 12}), "Try it again, or play on", 24, MUTED);
    Ref<ClearedScriptLevelEditor> c(cleared);
    // Same row spacing as in the other popup, 216 wide at 118 either side of the middle. No sound
    // is named, so AddButton's default click is used.
    AddButton("Retry Button", others, ClearLevelModal::RETRY_TITLE, "Button-Orange", {216, 76}, {-118, -78},
              [c] { if (c) c->Restart(); });
    AddButton("Next Button", others, ClearLevelModal::NEXT_TITLE, "Button-Green", {216, 76}, {118, -78},
              [c] { if (c) c->NextLevel(); }, SFX::Win);
    AddButton("Menu Button", others, ClearLevelModal::MENU_TITLE, "Button-Blue", {300, 70}, {0, -172},
              [c] { if (c) c->Close(); }, SFX::Back);

    // A second Ref for the callbacks below; a null controller makes them answer null for the level
    // and 0 for the score.
    Ref<GameController> played(controller);
    cleared->playedLevel = [played]() -> const LevelInfo* {
        return played && played->levelInfo ? played->levelInfo.get() : nullptr;
    };
    cleared->finalScore = [played] { return played ? played->finalScore : 0; };
    // The listener passes `numberOfMoves`, whereas the `finalScore` callback above reads the
    // controller's score, so the two numbers must not be taken for each other.
    if (levelCleared)
        levelCleared->RegisterListener({cleared, "ClassicLevelComplete", [c, played] {
            if (c && played) c->ClassicLevelComplete(played->numberOfMoves);
        }});
    return cleared;
}

}  // namespace pb::layout
