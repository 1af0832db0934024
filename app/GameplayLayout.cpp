// "02 Gameplay": the board in the middle, framed between the bars; the top bar with the way out,
// the level number, the moves against the best count, the star balance and retry (R); undo, the
// black-ball destroyer (play/GameplayPieces.h) and the skip-level advert (or, for a community
// level, sharing it) along the bottom; the exit popup, the exit question on the back key, the
// level-clear dialog, the rating request, and the restart question, the offers, the booster shop
// and the star popup (app/LevelPopupsLayout.cpp). A win of a built-in level offers the player's
// new best total to the leaderboard. "Semi Gameplay", the map's play screen, is the same with
// the board lower, the level's title above it and the completion popup of
// app/ClearedPopupLayout.h.
#include <iterator>
#include <string>
#include <vector>

#include "app/BoardFrame.h"
#include "app/ClearedPopupLayout.h"
#include "app/CommonLayout.h"
#include "app/FitCamera.h"
#include "app/LevelPopupsLayout.h"
#include "app/PopupLayout.h"
#include "app/Screens.h"
#include "assets/SoundNames.h"
#include "board/LevelBuilder.h"
#include "editor/LoadEditor.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "engine/Screens.h"
#include "engine/UI.h"
#include "layout/GameEvent.h"
#include "level/RunTimeValues.h"
#include "level/SharedLevelList.h"
#include "level/World.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "play/BlackBallDestroyer.h"
#include "play/GameController.h"
#include "play/GameplayPieces.h"
#include "play/GameplayTopbar.h"
#include "play/NumberOfMovesText.h"
#include "progress/ClearLevelModal.h"
#include "progress/ConfirmRestartPopup.h"
#include "progress/LevelTitleSetter.h"
#include "progress/SetLevelNumber.h"
#include "screens/BackButton.h"
#include "screens/ConfirmExitPopup.h"
#include "screens/ModalPanel.h"
#include "screens/ShareButton.h"
#include "services/AdAvoider.h"
#include "services/AdsController.h"
#include "social/Achievements.h"
#include "social/GooglePlayGameServicesAndGameCenterStuff.h"
#include "social/RatePopup.h"

namespace pb {

namespace {

using namespace layout;

constexpr float TOP_BAR_Y = -75;
constexpr float BANNER_ROOM = 85;  // what the top bar moves down when a banner shows over it

GameEvent& BoardReady() {
    static GameEvent event("Board Ready");
    return event;
}
GameEvent& Restart() {
    static GameEvent event("Restart Level");
    return event;
}
GameEvent& RestartTopBar() {
    static GameEvent event("Restart From The Top Bar");
    return event;
}
// The exit popup, the exit question and the level-clear dialog pause, resume and leave the
// level through these; the controller listens.
GameEvent& PauseGame() {
    static GameEvent event("Pause Game");
    return event;
}
GameEvent& ResumeGame() {
    static GameEvent event("Resume Game");
    return event;
}
GameEvent& LeaveLevel() {
    static GameEvent event("Leave Level");
    return event;
}

void ListenToTheExitEvents(GameController* controller) {
    Ref<GameController> c(controller);
    PauseGame().eventCallbacks.clear();
    PauseGame().RegisterListener({controller, "PauseGame", [c] { if (c) c->PauseGame(); }});
    ResumeGame().eventCallbacks.clear();
    ResumeGame().RegisterListener({controller, "ResumeGame", [c] { if (c) c->ResumeGame(); }});
    LeaveLevel().eventCallbacks.clear();
    LeaveLevel().RegisterListener({controller, "Back", [c] { if (c) c->Back(); }});
}

GameObject* AddTopBar(GameObject* canvas, ConfirmExitPopup* exitPopup, ConfirmRestartPopup* restartPopup,
                      SharedInt* movesCounter) {
    auto* bar = Element("Top Bar", canvas, {640, 150}, {0, TOP_BAR_Y}, {0.5f, 1});
    Picture(bar, "Panel-Dark", {660, 150});
    bar->AddComponent<AdAvoider>()->y = TOP_BAR_Y - BANNER_ROOM;  // under the banner, when there is one

    Ref<ConfirmExitPopup> popup(exitPopup);
    auto* back = AddRoundButton("Back Button", bar, "Icon-F141", {-262, 0}, [popup] {
        if (popup) popup->Popup();
    }, SFX::Back);

    auto* level = Element("Level", bar, {120, 100}, {-160, 0});
    Text(Element("Level Caption", level, {120, 30}, {0, 24}), "LEVEL", 22, SOFT);
    Text(Element("Level Number", level, {120, 56}, {0, -12}), "", 48)->gameObject()->AddComponent<SetLevelNumber>();

    auto* moves = Element("Moves", bar, {220, 110}, {-6, 0});
    Text(Element("Moves Caption", moves, {220, 30}, {0, 30}), "MOVES", 22, SOFT);
    auto* count = Element("Moves Count", moves, {160, 60}, {-14, -10});
    Text(count, "0", 46);
    auto* icon = Element("Result Icon", moves, {44, 44}, {84, -10});
    auto* iconPicture = Picture(icon, "Gem", {44, 44});
    auto* sparks = GameObject::Create("Moves Sparks", count);
    auto* sparksEmitter = sparks->AddComponent<ParticleEmitter>(ParticleEmitter::Sparks());
    auto* text = count->AddComponent<NumberOfMovesText>();
    text->movesCounter = movesCounter;
    text->levelList = &SharedLevelList::Game();
    text->levelNumber = &SharedLevelIndex::Game();
    text->image = iconPicture;
    text->gem = "Gem";
    text->goldBall = "Gold-Ball";
    text->sparks = sparksEmitter;
    text->crackClips.assign(std::begin(sounds::CRACK), std::end(sounds::CRACK));
    text->shatterClips.assign(std::begin(sounds::SHATTER), std::end(sounds::SHATTER));
    text->audioSource = count->AddComponent<AudioSource>();

    AddStarBalance(bar, {104, 46}, {162, 0}, 26);

    Ref<ConfirmRestartPopup> restart(restartPopup);
    auto* retry = AddRoundButton("Retry Button", bar, "Icon-F99A", {262, 0}, [restart] {
        if (restart) restart->Popup();
    }, SFX::Click);
    retry->shortcuts = {Key::R};

    auto* topbar = bar->AddComponent<GameplayTopbar>();
    topbar->movesContainer = moves;
    topbar->retry = retry->gameObject();
    topbar->back = back->gameObject();
    return bar;
}

// The skip-level advert along the bottom, between undo and the destroyer.
void AddSkipButton(GameObject* bar, GameController* controller) {
    Ref<GameController> c(controller);
    auto* skip = AddButton("Skip Button", bar, "Skip level", "Button-Orange", {230, 72}, {0, 8},
                           [c] { if (c) c->WatchAdToSkipLevel(); }, SFX::Click, {}, 28);
    Text(Element("Skip Hint", skip->gameObject(), {230, 30}, {0, -52}), "watch an advert", 18, SOFT);
    skip->gameObject()->AddComponent<AdsController>();
    skip->gameObject()->SetActive(false);
    controller->skipLevelAdButton = skip->gameObject();
}

// In the skip button's place, a community level can be shared: its page on the community server
// and its text form go out in the share link of the settings ("share_level_url").
void AddShareLevelButton(GameObject* bar) {
    auto* share = AddButton("Share Level Button", bar, "\xef\x92\x97 Share level", "Button-Green", {230, 72}, {0, 8},
                            nullptr, SFX::Click, {}, 26);
    auto* sharing = share->gameObject()->AddComponent<ShareButton>();
    sharing->levelList = &SharedLevelList::Game();
    sharing->levelNumber = &SharedLevelIndex::Game();
    if (auto* settings = Platform().settings) {
        sharing->levelLink = settings->Get("share_level_url");
        sharing->levelServer = settings->Get("community_server_url");
    }
    share->gameObject()->SetActive(RunTimeValues::isCommunityLevels);
}

// The rating request: off screen until it opens by itself after the levels it asks at; it
// pauses the level while it is open.
void AddRatePopup() {
    const Vec2 size{560, 540};
    PopupFrame frame = AddPopupFrame("Rate Popup", size, "Enjoying pushball?");
    auto* rate = frame.root->AddComponent<RatePopup>();
    rate->pauseEvent = &PauseGame();
    rate->resumeEvent = &ResumeGame();
    Ref<RatePopup> r(rate);
    AddCloseButton(frame, size, [r] {
        if (r) r->RemindMeLater();
    });
    for (int i = 0; i < 5; ++i)
        Picture(Element("Rate Star " + std::to_string(i + 1), frame.panel, {52, 52}, {-128.f + 64.f * float(i), 124}),
                "Star", {52, 52});
    auto* text = Text(Element("Rate Question", frame.panel, {420, 80}, {0, 40}),
                      "If you like the game, a rating helps other players find it.", 24, MUTED);
    text->box = {420, 80};
    AddButton("Rate Now Button", frame.panel, "\xef\x93\x8e Rate pushball", "Button-Green", {340, 74}, {0, -62}, [r] {
        if (r) r->Rate();
    }, SFX::Win, {}, 28);
    AddButton("Later Button", frame.panel, "Later", "Button-Blue", {200, 64}, {-108, -166}, [r] {
        if (r) r->RemindMeLater();
    }, SFX::Back, {}, 26);
    AddButton("No Thanks Button", frame.panel, "No thanks", "Button-Orange", {200, 64}, {108, -166}, [r] {
        if (r) r->DoNotAskAgain();
    }, SFX::Click, {}, 26);
}

ConfirmExitPopup* AddExitPopup() {
    const Vec2 size{480, 360};
    PopupFrame frame = AddPopupFrame("Exit Popup", size, "Leave this level?");
    Text(Element("Exit Hint", frame.panel, {420, 40}, {0, 52}), "Your moves so far will be lost", 22, Color::Hex(0x5a6fa8));
    auto* exit = frame.root->AddComponent<ConfirmExitPopup>();
    exit->pauseEvent = &PauseGame();
    exit->resumeEvent = &ResumeGame();
    exit->leaveEvent = &LeaveLevel();
    Ref<ConfirmExitPopup> e(exit);
    AddButton("Leave Button", frame.panel, "Leave", "Button-Orange", {190, 70}, {-105, -70}, [e] { if (e) e->Exit(); },
              SFX::Back);
    AddButton("Stay Button", frame.panel, "Stay", "Button-Green", {190, 70}, {105, -70}, [e] { if (e) e->Close(); });
    return exit;
}

struct PlayScreen {
    GameplayPieces pieces;
    GameObject* camera = nullptr;
    GameObject* topBar = nullptr;
};

// The play screen of both flows, all but the answer to a win: the board with its controller,
// the top bar, the bottom bar, the exit popup and the exit question.
PlayScreen LayPlayScreen() {
    GameObject* camera = AddCamera();
    AddServices();
    ModalPanel* panel = AddModalPanel();
    // Opened straight from the command line, the screen plays the catalogue.
    if (!SharedLevelList::Game().levels && !RunTimeValues::isCommunityLevels)
        SharedLevelList::Game().levels = &World::Levels();
    // The level played is the current one, whichever screen chose it; the labels and dialogs
    // read it from the shared index.
    SharedLevelIndex::Game().Value = RunTimeValues::currentLevel;
    Restart().eventCallbacks.clear();

    GameplayPieces pieces = CreateGameplayPieces();
    GameController* controller = pieces.controller;
    pieces.builder->levelNumber = RunTimeValues::currentLevel;
    pieces.builder->levelList = &SharedLevelList::Game();

    ListenToTheExitEvents(controller);
    ConfirmExitPopup* exitPopup = AddExitPopup();
    GameObject* canvas = pieces.canvas;
    auto* question = canvas->AddComponent<BackButton>();
    question->leaveEvent = &LeaveLevel();
    question->resumeEvent = &ResumeGame();
    LevelEvents events;
    events.pause = &PauseGame();
    events.resume = &ResumeGame();
    events.restart = &Restart();
    events.restartTopBar = &RestartTopBar();
    events.leave = &LeaveLevel();
    ConfirmRestartPopup* restartPopup = AddLevelPopups(pieces, events);
    GameObject* topBar = AddTopBar(canvas, exitPopup, restartPopup, pieces.movesCounter);
    AddSkipButton(pieces.bottomBar, controller);
    AddShareLevelButton(pieces.bottomBar);
    AddRatePopup();
    // The milestones and the leaderboard hear of every win; the leaderboard keeps the best
    // total of the built-in levels, so a community level's win offers nothing new to it.
    pieces.levelCleared->RegisterListener({nullptr, "SubmitScore", [] {
        Achievements::Update();
        if (RunTimeValues::isCommunityLevels) return;
        using Front = GooglePlayGameServicesAndGameCenterStuff;
        Front::Instance()->SubmitScore(Front::BestTotalScore());
    }});

    // "Make your own levels" under a dialog's icon (the level-clear dialog's) edits a copy of
    // the level just played.
    auto* loader = canvas->AddComponent<LoadLevelInEditor>();
    loader->gameController = controller;
    Ref<LoadLevelInEditor> l(loader);
    if (auto* tryEditor = panel->tryLevelEditorButton ? panel->tryLevelEditorButton->GetComponent<Button>() : nullptr)
        tryEditor->onClick = {[l] {
            if (l) l->LoadInEditor();
        }};
    // Once the builder has built the first board (it starts first), the destroyer knows whether
    // the level has a black ball to offer it for.
    BoardReady().eventCallbacks.clear();
    BoardReady().RegisterListener({nullptr, "ShowDestroyerIfPossible", [] {
        if (BlackBallDestroyer::Instance) BlackBallDestroyer::Instance->ShowDestroyerIfPossible();
    }});
    auto* ready = GameObject::Create("Board Ready")->AddComponent<GameEventInvoker>();
    ready->gameEvent = &BoardReady();
    ready->runAtStart = true;
    Ref<GameController> c(controller);
    Restart().RegisterListener({controller, "RestartAfterWinning", [c] { if (c) c->RestartAfterWinning(); }});
    RestartTopBar().eventCallbacks.clear();
    RestartTopBar().RegisterListener({controller, "RestartTopBar", [c] { if (c) c->RestartTopBar(); }});
    return {pieces, camera, topBar};
}

// The camera rides on a frame that keeps the board whole between the top bar and the controls
// along the bottom; the camera's shakes play inside it.
void FrameTheBoard(const PlayScreen& screen, std::vector<GameObject*> above) {
    auto* rig = GameObject::Create("Board Frame");
    screen.camera->SetParent(rig);
    auto* frame = rig->AddComponent<BoardFrame>();
    frame->board = screen.pieces.builder;
    frame->fit = screen.camera->GetComponent<FitCamera>();
    frame->above = std::move(above);
    frame->below = {screen.pieces.bottomBar};
}

void AddLevelClearDialog(const GameplayPieces& pieces) {
    auto* dialog = pieces.canvas->AddComponent<ClearLevelModal>();
    dialog->restartEvent = &Restart();
    dialog->leaveEvent = &LeaveLevel();
    dialog->levelsList = &SharedLevelList::Game();
    dialog->levelNumber = &SharedLevelIndex::Game();
    dialog->movesCounter = pieces.movesCounter;
    Ref<ClearLevelModal> d(dialog);
    pieces.levelCleared->RegisterListener({dialog, "Clear", [d] { if (d) d->Clear(); }});
}

// The level's title in the room the lowered board leaves under the top bar; it keeps under the
// bar when a banner moves the bar down.
GameObject* AddLevelTitle(GameObject* canvas) {
    constexpr float UNDER_BAR = 130;
    auto* title = Text(Element("Level Title", canvas, {560, 44}, {0, TOP_BAR_Y - UNDER_BAR}, {0.5f, 1}), "", 30, SOFT);
    title->gameObject()->AddComponent<AdAvoider>()->y = TOP_BAR_Y - BANNER_ROOM - UNDER_BAR;
    auto* setter = title->gameObject()->AddComponent<LevelTitleSetter>();
    setter->levelList = &SharedLevelList::Game();
    setter->levelNumber = &SharedLevelIndex::Game();
    return title->gameObject();
}

}  // namespace

void GameplayLayout() {
    PlayScreen screen = LayPlayScreen();
    AddLevelClearDialog(screen.pieces);
    FrameTheBoard(screen, {screen.topBar});
}

// The map's flow plays the catalogue, on the same screen with the board lower and the older
// completion popup. The rating request pauses play here as on "02 Gameplay", through PauseGame
// and ResumeGame, as the exit popup does.
void SemiGameplayLayout() {
    RunTimeValues::isCommunityLevels = false;
    SharedLevelList::Game().levels = &World::Levels();
    PlayScreen screen = LayPlayScreen();
    GameObject* title = AddLevelTitle(screen.pieces.canvas);
    AddClearedPopup(screen.pieces);
    // The title counts as part of the top: the board keeps clear of both, banner or not.
    FrameTheBoard(screen, {screen.topBar, title});
}

}  // namespace pb
