// "Showcase": every cell kind, ball, symbol and direction, the rewards, tiles, buttons and
// effects on one screen, so the art can be looked over as a player would see it.
#include <string>

#include "app/FitCamera.h"
#include "app/Screens.h"
#include "app/ShowcaseLayout.h"
#include "assets/SpriteNames.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ParticleEmitter.h"
#include "engine/Screens.h"
#include "screens/LayoutElements.h"

namespace pb {

namespace {

using namespace showcase;

GameObject* Sprite(const std::string& name, const char* sprite, Vec2 size, Vec3 local, GameObject* parent = nullptr,
                   Color color = Color::White()) {
    auto* o = GameObject::Create(name, parent);
    o->localPosition = local;
    auto* s = o->AddComponent<SpriteRenderer>(sprite, size);
    s->color = color;
    return o;
}

GameObject* Text(const std::string& name, const std::string& text, float size, Vec3 local, Color color,
                 GameObject* parent = nullptr) {
    auto* o = GameObject::Create(name, parent);
    o->localPosition = local;
    auto* l = o->AddComponent<Label>(text, size);
    l->color = color;
    return o;
}

bool IsCell(int row, int column) {
    return row >= 0 && row < kRows && column >= 0 && column < kColumns && kBoard[row][column][0] != '.';
}

// The cell picture rule: which corners are round follows from which neighbours are missing.
void AddCellPicture(GameObject* cell, int row, int column) {
    bool up = IsCell(row - 1, column), down = IsCell(row + 1, column);
    bool left = IsCell(row, column - 1), right = IsCell(row, column + 1);
    const char* picture = sprites::GridSSSS;
    float turn = 0;
    if (!up && !down && !left) picture = sprites::GridRSSR;
    else if (!right && !down && !left) picture = sprites::GridRSSR, turn = 90;
    else if (!up && !right && !down) picture = sprites::GridRSSR, turn = 180;
    else if (!up && !right && !left) picture = sprites::GridRSSR, turn = 270;
    else if (!down && !left) picture = sprites::GridSSSR;
    else if (!up && !right) picture = sprites::GridSSSR, turn = 180;
    else if (!up && !left) picture = sprites::GridRSSS;
    else if (!down && !right) picture = sprites::GridRSSS, turn = 180;
    auto* floor = Sprite("Grid", picture, {80, 80}, {0, 0, 0.5f}, cell);
    floor->localEulerAngles.z = turn;

    auto corner = [&](const char* sprite, Vec2 offset) {
        Sprite("Corner", sprite, sprites::kCornerSize, {offset.x, offset.y, 0.5f}, cell);
    };
    if (!down && right && IsCell(row + 1, column + 1)) corner(sprites::GridCornerBottomRight, sprites::kCornerOffsetBottomRight);
    if (!down && left && IsCell(row + 1, column - 1)) corner(sprites::GridCornerBottomLeft, sprites::kCornerOffsetBottomLeft);
    if (!up && right && IsCell(row - 1, column + 1)) corner(sprites::GridCornerTopRight, sprites::kCornerOffsetTopRight);
    if (!up && left && IsCell(row - 1, column - 1)) corner(sprites::GridCornerTopLeft, sprites::kCornerOffsetTopLeft);
}

void AddBoard() {
    auto* board = GameObject::Create("Board");
    board->localPosition = {kBoardCentre.x, kBoardCentre.y, 0};
    board->localScale = {kBoardScale, kBoardScale, 1};
    const char* symbols[] = {sprites::BallShapeCircle, sprites::BallShapeSquare, sprites::BallShapeStar,
                             sprites::BallShapeTriangle};
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const char* code = kBoard[row][column];
            if (code[0] == '.') continue;
            int id = code[2] - '0';
            Vec2 at = CellLocal(row, column);
            auto* cell = GameObject::Create("Cell " + std::to_string(row) + "-" + std::to_string(column), board);
            cell->localPosition = {at.x, at.y, 0};
            AddCellPicture(cell, row, column);
            switch (code[0]) {
                case 'h': Sprite("Hole", sprites::HoleEmpty, {80, 80}, {0, 0, 0.4f}, cell); break;
                case 'g': Sprite("Goal", sprites::GoalFull, {80, 80}, {0, 0, 0.4f}, cell); break;
                case 'd':
                case 'r': {
                    bool turnable = code[0] == 'r';
                    Sprite("Hole", turnable ? sprites::DashHoleEmptyRotateable : sprites::DashHoleEmpty, {80, 80}, {0, 0, 0.4f}, cell);
                    auto* arrow = Sprite("Arrow", sprites::Arrow, {80, 80}, {0, 0, 0.3f}, cell,
                                         turnable ? Color::Hex(0x7dffa0) : Color::White());
                    arrow->localEulerAngles.z = 90.f * id;
                    if (turnable) Sprite("Ring", sprites::Ring, {80, 80}, {0, 0, 0.35f}, cell)->localEulerAngles.z = 90.f * id;
                    break;
                }
            }
            const char* ball = nullptr;
            switch (code[1]) {
                case 'W': ball = sprites::BallWhite; break;
                case 'B': ball = sprites::BallBlack; break;
                case 'R': ball = sprites::BallRed; break;
                case 'U': ball = sprites::BallBlue; break;
            }
            if (!ball) continue;
            auto* b = Sprite("Ball", ball, {72, 72}, {0, 0, -1}, cell);
            if (code[1] == 'R' || code[1] == 'U') Sprite("Symbol", symbols[id], {36, 36}, {0, 0, -0.1f}, b);
        }
    // A goal that has just been filled flashes; the effect repeats here so it can be seen.
    auto* flash = GameObject::Create("Goal Flash", board);
    Vec2 goal = CellLocal(1, 6);
    flash->localPosition = {goal.x, goal.y, -20};
    auto settings = ParticleEmitter::GoalFlash();
    settings.loop = true;
    settings.duration = 1.5f;
    flash->AddComponent<ParticleEmitter>(settings)->Play();
}

void AddButton(const std::string& title, const char* sprite, Vec2 at) {
    auto* button = Sprite("Button " + title, sprite, kButtonSize, {at.x, at.y, -2});
    Text("Title", title, 26, {0, 2, -0.1f}, layout::TitleColorOn(sprite), button);
}

void AddPanel() {
    const Color ink = Color::Hex(0x1d2b5c);
    Sprite("Panel", sprites::Panel, kPanelSize, {kPanelCentre.x, kPanelCentre.y, -1});
    Text("Heading", "Level 7 <size=22>best 12 moves</size>", 34, {0, -110, -2}, ink);

    const char* items[] = {sprites::GoldBall, sprites::Gem, sprites::Star, sprites::Bomb,
                           sprites::Heart, sprites::OvalTool, sprites::NoBall};
    for (int i = 0; i < 7; ++i) {
        auto* item = Sprite(items[i], items[i], {60, 60}, {-240.f + 80 * i, kItemsY, -2});
        if (items[i] == sprites::GoldBall) {
            auto s = ParticleEmitter::StarParticles();
            s.loop = true;
            s.duration = 1.2f;
            s.burst = 10;
            auto* stars = GameObject::Create("Star Particles", item);
            stars->localPosition = {0, 0, -1};
            stars->AddComponent<ParticleEmitter>(s)->Play();
        }
        if (items[i] == sprites::Bomb) {
            auto* sparks = GameObject::Create("Sparks", item);
            sparks->localPosition = {17, 24, -1};
            sparks->AddComponent<ParticleEmitter>(ParticleEmitter::Sparks())->Play();
            auto* badge = Sprite("Badge", sprites::Badge, {30, 30}, {24, -20, -1.5f}, item);
            Text("Count", "3", 18, {0, 1, -0.1f}, Color::White(), badge);
        }
    }

    const Color gold = Color::Hex(0xffc83d), cyan = Color::Hex(0x38e1ff), unearned = Color::Hex(0xaab6d3, 0.6f);
    for (int i = 0; i < 5; ++i) {
        auto* tile = Sprite("Tile " + std::to_string(i + 1), sprites::LevelTile, {72, 84}, {-200.f + 100 * i, kTilesY, -2});
        Text("Number", std::to_string(i + 1), 28, {0, 10, -0.1f}, ink, tile);
        Sprite("Normal Mark", sprites::LevelTileMarkNormal, {22, 22}, {-14, -24, -0.1f}, tile, i < 4 ? gold : unearned);
        Sprite("Challenge Mark", sprites::LevelTileMarkChallenge, {22, 22}, {14, -24, -0.1f}, tile, i < 2 ? cyan : unearned);
    }

    AddButton("\xef\x8d\x9c Menu", sprites::ButtonOrange, {-195, kButtonsY});
    AddButton("\xef\xa6\x9a Retry", sprites::ButtonBlue, {0, kButtonsY});
    AddButton("\xef\x92\xad Next", sprites::ButtonGreen, {195, kButtonsY});
    AddButton("\xef\x85\xa7 Publish", sprites::ButtonGreen, {-100, kLowerButtonsY});
    AddButton("\xef\x85\x81 Return", sprites::Button, {100, kLowerButtonsY});
}

void Layout() {
    auto* camera = GameObject::Create("Main Camera");
    camera->localPosition = {0, 0, -100};
    camera->AddComponent<Camera>();
    camera->AddComponent<FitCamera>();

    auto* background = Sprite("Background", sprites::Background, {640, 960}, {0, 0, 50});
    background->AddComponent<CoverView>();

    Text("Title", "pushball", 72, {kTitle.x, kTitle.y, -1}, Color::White());
    Text("Subtitle", "every piece at a glance", 22, {kTitle.x, kTitle.y - 52, -1}, layout::kSoft);
    AddBoard();
    AddPanel();
}

}  // namespace

void RegisterShowcaseScreen() { Screens::Register("Showcase", Layout); }

}  // namespace pb
