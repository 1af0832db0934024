// "01 Start Screen", the map's flow's way in: the game's name over a board of two cells, a
// white ball beside a goal. Pushing the ball into the goal enters the game
// (screens/StartScreenWhiteBall.h): the level map, or the first level for a new player.
#include "app/CommonLayout.h"
#include "app/Screens.h"
#include "assets/SoundNames.h"
#include "board/BoardTemplates.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "engine/Physics.h"
#include "engine/Tween.h"
#include "level/RunTimeValues.h"
#include "level/World.h"
#include "progress/GameDataManagement.h"
#include "screens/StartScreenWhiteBall.h"
#include "services/AdsSettings.h"

namespace pb {

namespace {

using namespace layout;

// The two cells are shown this much larger than a board's, so the ball is easy to take.
constexpr float BOARD_ZOOM = 2;
constexpr float CELL_DEPTH = 30;
constexpr float CELL = 80;

void AddCell(const std::string& name, float x, float turn, const char* kind) {
    auto* cell = GameObject::Create(name);
    cell->localPosition = {x, 0, CELL_DEPTH};
    // The floor's rounded corners face outwards: the left cell's to the left, the goal's to the right.
    auto* floor = GameObject::Create("Floor", cell);
    floor->localEulerAngles.z = turn;
    floor->AddComponent<SpriteRenderer>("Grid-RSSR", Vec2{CELL, CELL});
    auto* inside = GameObject::Create("Inside", cell);
    inside->localPosition.z = -0.1f;
    inside->AddComponent<SpriteRenderer>(kind, Vec2{CELL, CELL});
}

GameObject* AddBall() {
    auto* ball = GameObject::Create("White Ball");
    ball->tag = "WhiteBall";
    ball->localPosition = {StartScreenWhiteBall::REST_X, 0, StartScreenWhiteBall::DRAG_DEPTH};
    ball->AddComponent<SpriteRenderer>("Ball-White", Vec2{70, 70});
    ball->AddComponent<CircleCollider>()->radius = 35;
    return ball;
}

// A soft arrow under the board that keeps pointing the way.
void AddHintArrow() {
    auto* arrow = GameObject::Create("Hint Arrow");
    arrow->localPosition = {-8, -62, CELL_DEPTH};
    auto* picture = arrow->AddComponent<SpriteRenderer>("Arrow", Vec2{34, 34});
    picture->color = SOFT;
    Tweens::MoveLocal(arrow, {8, -62, CELL_DEPTH}, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    Tweens::Fade(picture, 0.25f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

AudioSource* Sound(GameObject* on, const char* clip) {
    auto* source = on->AddComponent<AudioSource>();
    source->clip = clip;
    return source;
}

void Layout() {
    AddCamera(BOARD_ZOOM);
    AddServices();
    // The map's flow plays the catalogue.
    RunTimeValues::isCommunityLevels = false;
    // A menu shows no banner: the play screen's banner is still up when its popup's own answer
    // comes here.
    if (AdsSettings::Instance) AdsSettings::Instance->HideBannerAds();

    auto* canvas = AddCanvas("Start Screen");
    Text(Element("Game Name", canvas, {560, 130}, {0, 250}), "pushball", 112);
    Text(Element("Tagline", canvas, {560, 40}, {0, 168}), "push the row, fill every goal", 28, SOFT);
    Text(Element("Hint", canvas, {560, 40}, {0, -190}), "Push the ball into the goal", 30);
    Text(Element("Hint Detail", canvas, {560, 36}, {0, -236}), "drag it to the right to begin", 24, SOFT);

    // The interface draws over the world, so the glow behind the board is part of the world.
    auto* glow = GameObject::Create("Glow");
    glow->localPosition = {0, 0, CELL_DEPTH + 5};
    glow->AddComponent<SpriteRenderer>("Flash", Vec2{300, 300})->color = Color::Hex(0x5b8cff, 0.35f);
    AddCell("Start Cell", StartScreenWhiteBall::REST_X, 0, "Hole-Empty");
    AddCell("Goal Cell", StartScreenWhiteBall::GOAL_X, 180, "Goal-Full");
    AddBall();
    AddHintArrow();

    auto* o = GameObject::Create("Start Screen Ball");
    auto* script = o->AddComponent<StartScreenWhiteBall>();
    script->particles = BoardTemplates::CreateGoalFlash();
    script->moveSound = Sound(o, sounds::BALL_MOVE[0]);
    script->shimmer = Sound(o, sounds::SHIMMER);
    script->playedBefore = [] {
        const auto& levels = World::Levels();
        return levels.size() > 1 && GameDataManagement::LoadLevelData(levels[1].checksum) != 0;
    };
}

}  // namespace

void StartScreenLayout() { Layout(); }

}  // namespace pb
