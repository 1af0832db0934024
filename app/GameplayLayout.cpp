// "02 Gameplay": the board in the middle; the top bar with the way out, the level number, the
// moves against the best count and retry; undo, the black-ball destroyer and the skip-level
// advert along the bottom; the exit popup, the exit question on the back key and the
// level-clear dialog.
#include <iterator>
#include <string>

#include "app/CommonLayout.h"
#include "app/Screens.h"
#include "assets/SoundNames.h"
#include "board/BoardTemplates.h"
#include "board/LevelBuilder.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "engine/Screens.h"
#include "engine/UI.h"
#include "level/SharedLevelList.h"
#include "level/World.h"
#include "play/BlackBallDestroyer.h"
#include "play/GameController.h"
#include "play/GameplayTopbar.h"
#include "play/NumberOfMovesText.h"
#include "play/UndoManager.h"
#include "progress/ClearLevelModal.h"
#include "progress/GameDataManagement.h"
#include "progress/SetLevelNumber.h"
#include "screens/BackButton.h"
#include "screens/ConfirmExitPopup.h"
#include "screens/GameEvent.h"
#include "services/AdAvoider.h"

namespace pb {

namespace {

using namespace layout;

SharedInt& MovesCounter() {
    static SharedInt counter;
    return counter;
}
GameEvent& LevelCleared() {
    static GameEvent event("Level Cleared");
    return event;
}
GameEvent& BoardReady() {
    static GameEvent event("Board Ready");
    return event;
}
GameEvent& Restart() {
    static GameEvent event("Restart Level");
    return event;
}

ParticleEmitter* Effect(const char* name, ParticleEmitter::Settings settings) {
    GameObject* effect = GameObject::CreateTemplate(name);
    return effect->AddComponent<ParticleEmitter>(std::move(settings));
}

GameController* AddController() {
    auto* o = GameObject::Create("Game Controller");
    o->AddComponent<AudioSource>();
    auto* controller = o->AddComponent<GameController>();
    controller->goalFlash = BoardTemplates::CreateGoalFlash();
    controller->goalFlashSound = sounds::GoalFlash;
    controller->explosion = Effect("Explosion", ParticleEmitter::Explosion());
    controller->explosionSound = sounds::Explosion;
    controller->ballMovementSound.assign(std::begin(sounds::BallMove), std::end(sounds::BallMove));
    controller->blackBallErrorSound = sounds::BlackBallError;
    controller->movesCounter = &MovesCounter();
    controller->levelNumber = &SharedLevelIndex::Game();
    controller->levelClearedEvent = &LevelCleared();
    return controller;
}

void AddBoard() {
    auto* o = GameObject::Create("Level Builder");
    auto* builder = o->AddComponent<LevelBuilder>();
    BoardTemplates::CreateFor(*builder);
    builder->levelNumber = GameDataManagement::currentLevel;
    builder->levelList = &SharedLevelList::Game();
}

Button* RoundButton(const std::string& name, GameObject* parent, const char* icon, Vec2 at, std::function<void()> action,
                    SFX sound) {
    auto* button = AddButton(name, parent, "", "Button-Round", {84, 84}, at, std::move(action), sound);
    Picture(Element("Icon", button->gameObject(), {48, 48}, {0, 4}), icon, {48, 48});
    return button;
}

void AddTopBar(GameObject* canvas, ConfirmExitPopup* exitPopup) {
    auto* bar = Element("Top Bar", canvas, {640, 150}, {0, -75}, {0.5f, 1});
    Picture(bar, "Panel-Dark", {660, 150});
    bar->AddComponent<AdAvoider>()->y = -160;  // under the banner, when there is one

    Ref<ConfirmExitPopup> popup(exitPopup);
    auto* back = RoundButton("Back Button", bar, "Icon-F141", {-262, 0}, [popup] {
        if (popup) popup->Popup();
    }, SFX::Back);

    auto* level = Element("Level", bar, {160, 100}, {-140, 0});
    Text(Element("Level Caption", level, {160, 30}, {0, 24}), "LEVEL", 22, kSoft);
    Text(Element("Level Number", level, {160, 56}, {0, -12}), "", 48)->gameObject()->AddComponent<SetLevelNumber>();

    auto* moves = Element("Moves", bar, {220, 110}, {60, 0});
    Text(Element("Moves Caption", moves, {220, 30}, {0, 30}), "MOVES", 22, kSoft);
    auto* count = Element("Moves Count", moves, {160, 60}, {-14, -10});
    Text(count, "0", 46);
    auto* icon = Element("Result Icon", moves, {44, 44}, {84, -10});
    auto* iconPicture = Picture(icon, "Gem", {44, 44});
    auto* sparks = GameObject::Create("Moves Sparks", count);
    auto* sparksEmitter = sparks->AddComponent<ParticleEmitter>(ParticleEmitter::Sparks());
    auto* text = count->AddComponent<NumberOfMovesText>();
    text->movesCounter = &MovesCounter();
    text->levelList = &SharedLevelList::Game();
    text->levelNumber = &SharedLevelIndex::Game();
    text->image = iconPicture;
    text->gem = "Gem";
    text->goldBall = "Gold-Ball";
    text->sparks = sparksEmitter;
    text->crackClips.assign(std::begin(sounds::Crack), std::end(sounds::Crack));
    text->shatterClips.assign(std::begin(sounds::Shatter), std::end(sounds::Shatter));
    text->audioSource = count->AddComponent<AudioSource>();

    auto* retry = RoundButton("Retry Button", bar, "Icon-F99A", {262, 0}, [] {
        if (GameController::Instance) GameController::Instance->RestartTopBar();
    }, SFX::Click);

    auto* topbar = bar->AddComponent<GameplayTopbar>();
    topbar->movesContainer = moves;
    topbar->retry = retry->gameObject();
    topbar->back = back->gameObject();
}

void AddBottomBar(GameObject* canvas, GameController* controller) {
    auto* bar = Element("Bottom Bar", canvas, {640, 140}, {0, 80}, {0.5f, 0});

    auto* undo = Element("Undo", bar, {96, 96}, {-230, 0}, {0.5f, 0.5f}, true);
    Picture(undo, "Button-Undo", {96, 96});
    auto* badge = Element("Undo Badge", undo, {36, 36}, {34, 34});
    Picture(badge, "Badge", {36, 36});
    auto* undoCount = Text(Element("Undo Count", badge, {36, 36}, {0, 1}), "10", 20);
    undo->AddComponent<Button>()->onClick.push_back([] {
        if (GameController::Instance) GameController::Instance->UndoLastMoveVoid();
    });
    undo->AddComponent<UndoManager>()->undoCountText = undoCount;

    // The destroyer sends itself off screen on levels without a black ball, so it is placed by
    // its own position rather than by an anchor; only the bomb takes taps.
    auto* destroyer = GameObject::Create("Destroyer", canvas);
    destroyer->localPosition = {230, -400, 0};
    auto* bomb = Element("Bomb", destroyer, {96, 96}, {}, {0.5f, 0.5f}, true);
    Picture(bomb, "Button-Bomb", {96, 96});
    bomb->AddComponent<Button>()->onClick.push_back([] {
        if (BlackBallDestroyer::Instance) BlackBallDestroyer::Instance->ToggleMode();
    });
    auto* bombBadge = Element("Destroyer Badge", destroyer, {36, 36}, {34, -30});
    Picture(bombBadge, "Badge", {36, 36});
    auto* bombCount = Text(Element("Destroyer Count", bombBadge, {36, 36}, {0, 1}), "3", 20);
    auto* description = GameObject::Create("Destroyer Description", destroyer);
    description->localPosition = {-200, 70, 0};
    Text(description, "Touch a black ball to destroy it", 20, kGold);
    auto* blackBallDestroyer = destroyer->AddComponent<BlackBallDestroyer>();
    blackBallDestroyer->destroyerText = bombCount;
    blackBallDestroyer->bomb = bomb;
    blackBallDestroyer->description = description;
    blackBallDestroyer->spark = Effect("Sparks", ParticleEmitter::Sparks());

    Ref<GameController> c(controller);
    auto* skip = AddButton("Skip Button", bar, "Skip level", "Button-Orange", {230, 72}, {0, 8},
                           [c] { if (c) c->WatchAdToSkipLevel(); }, SFX::Click, Color::White(), 28);
    Text(Element("Skip Hint", skip->gameObject(), {230, 30}, {0, -52}), "watch an advert", 18, kSoft);
    skip->gameObject()->SetActive(false);
    controller->skipLevelAdButton = skip->gameObject();
}

ConfirmExitPopup* AddExitPopup() {
    auto* root = AddCanvas("Exit Popup Canvas", 2500);
    auto* popup = Element("Exit Popup", root, {480, 360}, {ConfirmExitPopup::kAway, 0}, {0.5f, 0.5f}, true);
    // The shade travels with the popup, so the board dims while it is open and takes no taps.
    auto* shade = Element("Exit Shade", popup, {1400, 1400}, {}, {0.5f, 0.5f}, true);
    Picture(shade, "Panel-Dark", {1400, 1400}, Color::Hex(0x050b24, 0.6f));
    Picture(Element("Exit Panel", popup, {480, 360}, {}), "Panel", {480, 360});
    Text(Element("Exit Question", popup, {420, 60}, {0, 90}), "Leave this level?", 36, kInk);
    Text(Element("Exit Hint", popup, {420, 40}, {0, 42}), "Your moves so far will be lost", 22, Color::Hex(0x5a6fa8));
    auto* exit = popup->AddComponent<ConfirmExitPopup>();
    Ref<ConfirmExitPopup> e(exit);
    AddButton("Leave Button", popup, "Leave", "Button-Orange", {190, 70}, {-105, -80}, [e] { if (e) e->Exit(); },
              SFX::Back);
    AddButton("Stay Button", popup, "Stay", "Button-Green", {190, 70}, {105, -80}, [e] { if (e) e->Close(); });
    return exit;
}

void Layout() {
    AddCamera();
    AddServices();
    AddModalPanel();
    MovesCounter().Value = 0;
    // Opened straight from the command line, the screen plays the catalogue.
    if (!SharedLevelList::Game().levels && !GameDataManagement::isCommunityLevels)
        SharedLevelList::Game().levels = &World::Levels();
    LevelCleared().eventCallbacks.clear();
    Restart().eventCallbacks.clear();

    GameController* controller = AddController();
    AddBoard();

    ConfirmExitPopup* exitPopup = AddExitPopup();
    auto* canvas = AddCanvas("Gameplay");
    canvas->AddComponent<BackButton>();
    AddTopBar(canvas, exitPopup);
    AddBottomBar(canvas, controller);

    auto* dialog = canvas->AddComponent<ClearLevelModal>();
    dialog->restartEvent = &Restart();
    dialog->levelsList = &SharedLevelList::Game();
    dialog->levelNumber = &SharedLevelIndex::Game();
    dialog->movesCounter = &MovesCounter();
    Ref<ClearLevelModal> d(dialog);
    LevelCleared().RegisterListener({dialog, "Clear", [d] { if (d) d->Clear(); }});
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
}

}  // namespace

void RegisterGameplayScreen() { Screens::Register("02 Gameplay", Layout); }

}  // namespace pb
