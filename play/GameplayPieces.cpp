/*
 * Builds the objects a level is played with and wires them to each other. CreateBoardPieces makes
 * the controller, the level builder and the cursor, and joins the first two through PlayOn.
 * CreateGameplayPieces starts from that set and adds a canvas with the undo and destroyer
 * controls. The moves counter and the level-cleared event are function statics, so each set of
 * pieces shares them and CreateBoardPieces resets both. The buttons hold no pointer to what they
 * act on; they look up the current Instance when pressed.
 */
#include "play/GameplayPieces.h"

#include <iterator>
#include <utility>

#include "assets/SoundNames.h"
#include "assets/SpriteNames.h"
#include "board/BoardTemplates.h"
#include "board/LevelBuilder.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "engine/UI.h"
#include "layout/GameEvent.h"
#include "layout/LayoutElements.h"
#include "level/SharedLevelList.h"
#include "play/BlackBallDestroyer.h"
#include "play/BoardCursor.h"
#include "play/GameController.h"
#include "play/UndoManager.h"

namespace pb {

namespace {

using namespace layout;

// One counter and one event for the play screen, whichever program lays it out.
SharedInt& MovesCounter() {
    // Made on the first call and kept until the program ends, so the pointers handed to the
    // controller and to the caller outlast any one screen.
    static SharedInt counter;
    return counter;
}
GameEvent& LevelCleared() {
    static GameEvent event("Level Cleared");
    return event;
}

// The emitter returned sits on a template object, which its user copies for each burst rather than
// playing it in place.
ParticleEmitter* Effect(const char* name, ParticleEmitter::Settings settings) {
    GameObject* effect = GameObject::CreateTemplate(name);
    return effect->AddComponent<ParticleEmitter>(std::move(settings));
}

GameController* AddController() {
    auto* o = GameObject::Create("Game Controller");
    o->AddComponent<AudioSource>();
    auto* controller = o->AddComponent<GameController>();
    controller->goalFlash = BoardTemplates::CreateGoalFlash();
    controller->goalFlashSound = sounds::GOAL_FLASH;
    controller->explosion = Effect("Explosion", ParticleEmitter::Explosion());
    controller->explosionSound = sounds::EXPLOSION;
    controller->ballMovementSound.assign(std::begin(sounds::BALL_MOVE), std::end(sounds::BALL_MOVE));
    controller->blackBallErrorSound = sounds::BLACK_BALL_ERROR;
    // The same counter that CreateBoardPieces returns in its pieces, so a display reading that
    // pointer sees what the controller writes.
    controller->movesCounter = &MovesCounter();
    controller->levelNumber = &SharedLevelIndex::Game();
    controller->levelClearedEvent = &LevelCleared();
    return controller;
}

// The templates are attached before the builder is returned, so a caller cannot ask for a board
// ahead of them.
LevelBuilder* AddBuilder() {
    auto* builder = GameObject::Create("Level Builder")->AddComponent<LevelBuilder>();
    BoardTemplates::CreateFor(*builder);
    return builder;
}

UndoManager* AddUndo(GameObject* bar) {
    auto* undo = Element("Undo", bar, {96, 96}, {-230, 0}, {0.5f, 0.5f}, true);
    Picture(undo, "Button-Undo", {96, 96});
    auto* badge = Element("Undo Badge", undo, {36, 36}, {34, 34});
    Picture(badge, "Badge", {36, 36});
    auto* undoCount = Text(Element("Undo Count", badge, {36, 36}, {0, 1}), "10", 20);
    auto* button = undo->AddComponent<Button>();
    button->onClick.push_back([] {
        // With no controller registered, a press does nothing.
        if (GameController::Instance) GameController::Instance->UndoLastMoveVoid();
    });
    button->shortcuts = {Key::Z, Key::Backspace};
    auto* manager = undo->AddComponent<UndoManager>();
    manager->undoCountText = undoCount;
    return manager;
}

BlackBallDestroyer* AddDestroyer(GameObject* bar) {
    // The destroyer sends itself off screen on levels without a black ball, so it is placed by
    // its own position in the bottom bar rather than by an anchor; only the bomb takes taps.
    auto* destroyer = GameObject::Create("Destroyer", bar);
    // Mirrors the undo button at -230. The bar is 640 wide, so the 96-wide bomb reaches 230 + 48 =
    // 278 of the 320 on its side.
    destroyer->localPosition = {230, 0, 0};
    auto* bomb = Element("Bomb", destroyer, {96, 96}, {}, {0.5f, 0.5f}, true);
    Picture(bomb, "Button-Bomb", {96, 96});
    bomb->AddComponent<Button>()->onClick.push_back([] {
        if (BlackBallDestroyer::Instance) BlackBallDestroyer::Instance->ToggleMode();
    });
    // A child of the destroyer and not of the bomb, so moving or scaling the bomb alone leaves the
    // count where it is.
    auto* bombBadge = Element("Destroyer Badge", destroyer, {36, 36}, {34, -30});
    Picture(bombBadge, "Badge", {36, 36});
    auto* bombCount = Text(Element("Destroyer Count", bombBadge, {36, 36}, {0, 1}), "3", 20);
    auto* description = GameObject::Create("Destroyer Description", destroyer);
    description->localPosition = {-200, 70, 0};
    Text(description, "Touch a black ball to destroy it", 20, GOLD);
    auto* blackBallDestroyer = destroyer->AddComponent<BlackBallDestroyer>();
    blackBallDestroyer->destroyerText = bombCount;
    blackBallDestroyer->bomb = bomb;
    blackBallDestroyer->description = description;
    blackBallDestroyer->spark = Effect("Sparks", ParticleEmitter::Sparks());
    return blackBallDestroyer;
}

BoardCursor* AddCursor(GameController* controller) {
    auto* o = GameObject::Create("Board Cursor");
    // The ring starts disabled, so none shows until something enables it.
    o->AddComponent<SpriteRenderer>(sprites::FOCUS_RING, Vec2{BoardCursor::RING_SIZE, BoardCursor::RING_SIZE})->SetEnabled(false);
    auto* cursor = o->AddComponent<BoardCursor>();
    cursor->controller = controller;
    cursor->roamingColor = CYAN;
    cursor->holdingColor = GOLD;
    return cursor;
}

}  // namespace

// Canvas, bottom bar, undo and destroyer stay null in this set, so code that takes pieces from
// here must test them before use.
GameplayPieces CreateBoardPieces() {
    GameplayPieces pieces;
    pieces.movesCounter = &MovesCounter();
    pieces.movesCounter->Value = 0;
    pieces.levelCleared = &LevelCleared();
    // The event outlives the screen, so listeners from an earlier one would still be called.
    // Callers must add their own after this call, or they are wiped here.
    pieces.levelCleared->eventCallbacks.clear();
    pieces.controller = AddController();
    pieces.builder = AddBuilder();
    // Must come before the first board is built, because the controller takes its goal list from
    // each board as it is built.
    pieces.controller->PlayOn(*pieces.builder);
    pieces.cursor = AddCursor(pieces.controller);
    return pieces;
}

// Calls CreateBoardPieces itself, so a screen uses one or the other; calling both would create two
// controllers.
GameplayPieces CreateGameplayPieces() {
    GameplayPieces pieces = CreateBoardPieces();
    pieces.canvas = AddCanvas("Gameplay");
    pieces.bottomBar = Element("Bottom Bar", pieces.canvas, {640, 140}, {0, 80}, {0.5f, 0});
    pieces.undo = AddUndo(pieces.bottomBar);
    pieces.destroyer = AddDestroyer(pieces.bottomBar);
    return pieces;
}

}  // namespace pb
