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
#include "layout/LayoutElements.h"

namespace pb {

namespace {

using namespace showcase;

// Positions are relative to the parent, or to the scene without one. The camera stands at z -100,
// so a smaller z is nearer and draws in front. The object is returned, not its renderer, so that
// callers can turn it or hang other pieces on it.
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

// The range is tested before BOARD is read, so callers may ask about neighbours past the edge,
// such as row -1; these count as missing, like a '.' entry.
bool IsCell(int row, int column) {
    return row >= 0 && row < ROWS && column >= 0 && column < COLUMNS && BOARD[row][column][0] != '.';
}

// The cell picture rule: which corners are round follows from which neighbours are missing.
void AddCellPicture(GameObject* cell, int row, int column) {
    bool up = IsCell(row - 1, column), down = IsCell(row + 1, column);
    bool left = IsCell(row, column - 1), right = IsCell(row, column + 1);
    const char* picture = sprites::GRID_SSSS;
    float turn = 0;
    // The cases with three missing sides must come first, because such a cell also fits one of the
    // two-side cases below and would lose a round corner. A cell with no neighbours takes the
    // first case. With one side missing, or two opposite ones, the square picture stays.
    if (!up && !down && !left) picture = sprites::GRID_RSSR;
    else if (!right && !down && !left) picture = sprites::GRID_RSSR, turn = 90;
    else if (!up && !right && !down) picture = sprites::GRID_RSSR, turn = 180;
    else if (!up && !right && !left) picture = sprites::GRID_RSSR, turn = 270;
    else if (!down && !left) picture = sprites::GRID_SSSR;
    else if (!up && !right) picture = sprites::GRID_SSSR, turn = 180;
    else if (!up && !left) picture = sprites::GRID_RSSS;
    else if (!down && !right) picture = sprites::GRID_RSSS, turn = 180;
    auto* floor = Sprite("Grid", picture, {80, 80}, {0, 0, 0.5f}, cell);
    floor->localEulerAngles.z = turn;

    auto corner = [&](const char* sprite, Vec2 offset) {
        Sprite("Corner", sprite, sprites::CORNER_SIZE, {offset.x, offset.y, 0.5f}, cell);
    };
    // These pieces fill the inner corner where the board bends round a gap: here the cell below is
    // missing, but the right and the lower right ones exist. Only cells above or below a gap add
    // one. The cell beside the gap has its own upper or lower neighbour, fails the test, and so
    // the corner isn't drawn twice. The four tests are independent, and one cell may add several
    // pieces.
    if (!down && right && IsCell(row + 1, column + 1)) corner(sprites::GRID_CORNER_BOTTOM_RIGHT, sprites::CORNER_OFFSET_BOTTOM_RIGHT);
    if (!down && left && IsCell(row + 1, column - 1)) corner(sprites::GRID_CORNER_BOTTOM_LEFT, sprites::CORNER_OFFSET_BOTTOM_LEFT);
    if (!up && right && IsCell(row - 1, column + 1)) corner(sprites::GRID_CORNER_TOP_RIGHT, sprites::CORNER_OFFSET_TOP_RIGHT);
    if (!up && left && IsCell(row - 1, column - 1)) corner(sprites::GRID_CORNER_TOP_LEFT, sprites::CORNER_OFFSET_TOP_LEFT);
}

void AddBoard() {
    auto* board = GameObject::Create("Board");
    board->localPosition = {BOARD_CENTRE.x, BOARD_CENTRE.y, 0};
    // Depth keeps a scale of 1, so the order of the layers stays as written whatever the board's
    // scale.
    board->localScale = {BOARD_SCALE, BOARD_SCALE, 1};
    const char* symbols[] = {sprites::BALL_SHAPE_CIRCLE, sprites::BALL_SHAPE_SQUARE, sprites::BALL_SHAPE_STAR,
                             sprites::BALL_SHAPE_TRIANGLE};
    for (int row = 0; row < ROWS; ++row)
        for (int column = 0; column < COLUMNS; ++column) {
            // An entry is three characters: the cell's kind, its ball, and a digit.
            const char* code = BOARD[row][column];
            if (code[0] == '.') continue;
            // The digit serves both as the ball's symbol and as the arrow's quarter turns: "rR1"
            // would give a turnable hole with its arrow at 90 degrees and a red ball with the
            // square. With a red or blue ball it must be 0 to 3, as there are four symbols.
            int id = code[2] - '0';
            Vec2 at = CellLocal(row, column);
            auto* cell = GameObject::Create("Cell " + std::to_string(row) + "-" + std::to_string(column), board);
            cell->localPosition = {at.x, at.y, 0};
            AddCellPicture(cell, row, column);
            // A kind without a case here keeps just its floor. Inside a cell the layers go from
            // the floor at 0.5 through the hole at 0.4, the ring at 0.35 and the arrow at 0.3 to
            // the ball at -1.
            switch (code[0]) {
                case 'h': Sprite("Hole", sprites::HOLE_EMPTY, {80, 80}, {0, 0, 0.4f}, cell); break;
                case 'g': Sprite("Goal", sprites::GOAL_FULL, {80, 80}, {0, 0, 0.4f}, cell); break;
                case 'd':
                case 'r': {
                    bool turnable = code[0] == 'r';
                    Sprite("Hole", turnable ? sprites::DASH_HOLE_EMPTY_ROTATEABLE : sprites::DASH_HOLE_EMPTY, {80, 80}, {0, 0, 0.4f}, cell);
                    auto* arrow = Sprite("Arrow", sprites::ARROW, {80, 80}, {0, 0, 0.3f}, cell,
                                         turnable ? Color::Hex(0x7dffa0) : Color::White());
                    arrow->localEulerAngles.z = 90.f * id;
                    // The ring turns with the arrow and lies between it and the hole.
                    if (turnable) Sprite("Ring", sprites::RING, {80, 80}, {0, 0, 0.35f}, cell)->localEulerAngles.z = 90.f * id;
                    break;
                }
            }
            const char* ball = nullptr;
            switch (code[1]) {
                case 'W': ball = sprites::BALL_WHITE; break;
                case 'B': ball = sprites::BALL_BLACK; break;
                case 'R': ball = sprites::BALL_RED; break;
                case 'U': ball = sprites::BALL_BLUE; break;
            }
            // Any other letter means an empty cell, which also skips the symbol.
            if (!ball) continue;
            auto* b = Sprite("Ball", ball, {72, 72}, {0, 0, -1}, cell);
            // The symbol is a child of the ball, so its -0.1 adds up to -1.1 in the cell, just in
            // front of the ball.
            if (code[1] == 'R' || code[1] == 'U') Sprite("Symbol", symbols[id], {36, 36}, {0, 0, -0.1f}, b);
        }
    // A goal that has just been filled flashes; the effect repeats here so it can be seen.
    auto* flash = GameObject::Create("Goal Flash", board);
    // The place is fixed at row 1, column 6 and not looked up in BOARD, so moving that goal means
    // changing it here too.
    Vec2 goal = CellLocal(1, 6);
    flash->localPosition = {goal.x, goal.y, -20};
    auto settings = ParticleEmitter::GoalFlash();
    settings.loop = true;
    settings.duration = 1.5f;
    flash->AddComponent<ParticleEmitter>(settings)->Play();
}

void AddButton(const std::string& title, const char* sprite, Vec2 at) {
    auto* button = Sprite("Button " + title, sprite, BUTTON_SIZE, {at.x, at.y, -2});
    // The title's colour is picked from the button's picture, so it follows when a button gets
    // another sprite.
    Text("Title", title, 26, {0, 2, -0.1f}, layout::TitleColorOn(sprite), button);
}

void AddPanel() {
    const Color ink = Color::Hex(0x1d2b5c);
    Sprite("Panel", sprites::PANEL, PANEL_SIZE, {PANEL_CENTRE.x, PANEL_CENTRE.y, -1});
    Text("Heading", "Level 7 <size=22>best 12 moves</size>", 34, {0, -110, -2}, ink);

    const char* items[] = {sprites::GOLD_BALL, sprites::GEM, sprites::STAR, sprites::BOMB,
                           sprites::HEART, sprites::OVAL_TOOL, sprites::NO_BALL};
    // The count and the start go with the seven names above: a step of 80 puts them from -240 to
    // 240, centred on the panel. Another item needs all three changed.
    for (int i = 0; i < 7; ++i) {
        auto* item = Sprite(items[i], items[i], {60, 60}, {-240.f + 80 * i, ITEMS_Y, -2});
        // This compares pointers, not letters. It works because the list was filled from the same
        // constants; a name typed here as a literal might not match.
        if (items[i] == sprites::GOLD_BALL) {
            auto s = ParticleEmitter::StarParticles();
            s.loop = true;
            s.duration = 1.2f;
            s.burst = 10;
            auto* stars = GameObject::Create("Star Particles", item);
            stars->localPosition = {0, 0, -1};
            stars->AddComponent<ParticleEmitter>(s)->Play();
        }
        if (items[i] == sprites::BOMB) {
            auto* sparks = GameObject::Create("Sparks", item);
            sparks->localPosition = {17, 24, -1};
            sparks->AddComponent<ParticleEmitter>(ParticleEmitter::Sparks())->Play();
            // At -1.5 the badge is in front of the sparks at -1, so they don't cover the count.
            auto* badge = Sprite("Badge", sprites::BADGE, {30, 30}, {24, -20, -1.5f}, item);
            Text("Count", "3", 18, {0, 1, -0.1f}, Color::White(), badge);
        }
    }

    const Color gold = Color::Hex(0xffc83d), cyan = Color::Hex(0x38e1ff), unearned = Color::Hex(0xaab6d3, 0.6f);
    for (int i = 0; i < 5; ++i) {
        // The last is the level map's locked box.
        const bool locked = i == 4;
        auto* tile = Sprite("Tile " + std::to_string(i + 1), locked ? sprites::LEVEL_TILE_LOCKED : sprites::LEVEL_TILE,
                            {72, 84}, {-200.f + 100 * i, TILES_Y, -2});
        // The locked box shows neither a number nor marks.
        if (locked) continue;
        Text("Number", std::to_string(i + 1), 28, {0, 10, -0.1f}, ink, tile);
        // The four open tiles all have the normal mark in gold; the challenge mark is cyan on the
        // first two and pale on the third and fourth, so both states can be compared.
        Sprite("Normal Mark", sprites::LEVEL_TILE_MARK_NORMAL, {22, 22}, {-14, -24, -0.1f}, tile, i < 4 ? gold : unearned);
        Sprite("Challenge Mark", sprites::LEVEL_TILE_MARK_CHALLENGE, {22, 22}, {14, -24, -0.1f}, tile, i < 2 ? cyan : unearned);
    }

    // The space after the escaped bytes also ends the last hex escape. Without it, a word starting
    // with a letter from A to F would be read as part of the number.
    AddButton("\xef\x8d\x9c Menu", sprites::BUTTON_ORANGE, {-195, BUTTONS_Y});
    AddButton("\xef\xa6\x9a Retry", sprites::BUTTON_BLUE, {0, BUTTONS_Y});
    AddButton("\xef\x92\xad Next", sprites::BUTTON_GREEN, {195, BUTTONS_Y});
    AddButton("\xef\x85\xa7 Publish", sprites::BUTTON_GREEN, {-100, LOWER_BUTTONS_Y});
    AddButton("\xef\x85\x81 Return", sprites::BUTTON, {100, LOWER_BUTTONS_Y});
}

void Layout() {
    auto* camera = GameObject::Create("Main Camera");
    camera->localPosition = {0, 0, -100};
    camera->AddComponent<Camera>();
    camera->AddComponent<FitCamera>();

    auto* background = Sprite("Background", sprites::BACKGROUND, {640, 960}, {0, 0, 50});
    background->AddComponent<CoverView>();

    Text("Title", "pushball", 72, {TITLE.x, TITLE.y, -1}, Color::White());
    Text("Subtitle", "every piece at a glance", 22, {TITLE.x, TITLE.y - 52, -1}, layout::SOFT);
    AddBoard();
    AddPanel();
}

}  // namespace

// The work is in an unnamed namespace, which lets another screen's file have its own Layout,
// Sprite and Text; this is the name seen outside.
void ShowcaseLayout() { Layout(); }

}  // namespace pb
