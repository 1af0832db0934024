#include "tools/play/PlayLayout.h"

#include <memory>

#include "assets/SoundNames.h"
#include "board/BallScript.h"
#include "board/BoardTemplates.h"
#include "board/Grid.h"
#include "board/LevelBuilder.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Screens.h"
#include "level/LevelInfo.h"
#include "level/SharedLevelList.h"
#include "play/BlackBallDestroyer.h"
#include "play/GameController.h"
#include "engine/ParticleEmitter.h"
#include "play/UndoManager.h"
#include "screens/GameEvent.h"

namespace pb::play {

namespace {

// The play screen's shared values, wired between its objects.
SharedInt& MovesCounter() {
    static SharedInt counter;
    return counter;
}
GameEvent& LevelClearedEvent() {
    static GameEvent event("Level Cleared");
    return event;
}

GameObject* MakeEffect(const char* name, ParticleEmitter::Settings settings) {
    GameObject* effect = GameObject::CreateTemplate(name);
    effect->AddComponent<ParticleEmitter>(std::move(settings));
    return effect;
}

void CreatePlayScreen(const LevelInfo& level, PlayScreen& screen) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->localPosition = {0, 0, -10};
    screen.camera = cameraObject->AddComponent<Camera>();

    screen.movesCounter = &MovesCounter();
    screen.movesCounter->Value = 0;
    screen.levelCleared = &LevelClearedEvent();
    screen.levelCleared->eventCallbacks.clear();

    GameObject* controllerObject = GameObject::Create("Game Controller");
    controllerObject->AddComponent<AudioSource>();
    auto* controller = controllerObject->AddComponent<GameController>();
    controller->goalFlash = BoardTemplates::CreateGoalFlash();
    controller->goalFlashSound = sounds::GoalFlash;
    controller->explosion = MakeEffect("Explosion", ParticleEmitter::Explosion())->GetComponent<ParticleEmitter>();
    controller->explosionSound = sounds::Explosion;
    controller->ballMovementSound.assign(std::begin(sounds::BallMove), std::end(sounds::BallMove));
    controller->blackBallErrorSound = sounds::BlackBallError;
    controller->movesCounter = screen.movesCounter;
    controller->levelNumber = &SharedLevelIndex::Game();
    controller->levelClearedEvent = screen.levelCleared;
    screen.controller = controller;

    GameObject* boardObject = GameObject::Create("Level Builder");
    auto* builder = boardObject->AddComponent<LevelBuilder>();
    BoardTemplates::CreateFor(*builder);
    // The level is handed over below, not looked up in a list when the builder starts.
    builder->levelNumber = -1;
    screen.builder = builder;

    GameObject* undoObject = GameObject::Create("Undo");
    undoObject->localPosition = {-200, -420, -5};
    undoObject->AddComponent<SpriteRenderer>("Button-Undo", Vec2(90, 90));
    GameObject* badge = GameObject::Create("Badge", undoObject);
    badge->localPosition = {30, 30, -0.1f};
    auto* undoLabel = GameObject::Create("Count", badge)->AddComponent<Label>("10", 24);
    screen.undo = undoObject->AddComponent<UndoManager>();
    screen.undo->undoCountText = undoLabel;

    GameObject* destroyerObject = GameObject::Create("Destroyer");
    destroyerObject->localPosition = {200, -420, -5};
    GameObject* bomb = GameObject::Create("Bomb", destroyerObject);
    bomb->AddComponent<SpriteRenderer>("Button-Bomb", Vec2(90, 90));
    GameObject* description = GameObject::Create("Description", destroyerObject);
    description->localPosition = {-120, 0, 0};
    description->AddComponent<Label>("Touch a black ball to destroy it", 20);
    auto* destroyerLabel = GameObject::Create("Count", destroyerObject)->AddComponent<Label>("3", 24);
    auto* destroyer = destroyerObject->AddComponent<BlackBallDestroyer>();
    destroyer->destroyerText = destroyerLabel;
    destroyer->bomb = bomb;
    destroyer->description = description;
    destroyer->spark = MakeEffect("Sparks", ParticleEmitter::Sparks())->GetComponent<ParticleEmitter>();
    screen.destroyer = destroyer;

    builder->PrepareLevel(level);
}

}  // namespace

PlayScreen LoadPlayScreen(const LevelInfo& level, const std::string& screenName) {
    auto screen = std::make_shared<PlayScreen>();
    auto record = std::make_shared<LevelInfo>(level);
    Screens::Register(screenName, [screen, record] { CreatePlayScreen(*record, *screen); });
    Engine::Current().LoadScreenNow(screenName);
    return *screen;
}

bool BoardAtRest(const PlayScreen& screen) {
    GameController* controller = screen.controller;
    if (!controller) return true;
    if (controller->MoveInProgress() || controller->countDown > 0) return false;
    if (!controller->controlEnabled && !controller->gameIsComlete) return false;
    for (auto& object : Engine::Current().Objects()) {
        if (object->IsTemplate() || object->IsMarkedForDestruction() || !object->ActiveInHierarchy()) continue;
        auto* ball = object->GetComponent<BallScript>();
        if (!ball) continue;
        if (ball->timeCounter < BallScript::MOTION_TIME) return false;
        if (Grid* grid = ball->GetGrid()) {
            Vec2 offset = object->Position().xy() - grid->gameObject()->Position().xy();
            if (offset.Length() > 0.5f) return false;
        }
    }
    return true;
}

}  // namespace pb::play
