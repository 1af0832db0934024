/*
 * Builds a table of 8 by 8 cells that looks like a board seen from in front and above, though its
 * pieces are flat pictures. The perspective comes from two functions: one gives a row's scale, the
 * other stacks the rows by those scales. Each cell carries a LevelSpot3D that holds its pictures,
 * and the LevelPreviewTable on the root holds the cells' parent. The spots and the table are given
 * the same level list, level index and update event, which is how they stay on one level.
 */
#include "app/PreviewTableLayout.h"

#include <string>

#include "assets/SpriteNames.h"
#include "community/LevelPreviewTable.h"
#include "community/LevelSpot3D.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "layout/GameEvent.h"
#include "level/SharedLevelList.h"

namespace pb::layout {

namespace {

constexpr float CELL = 50;       // a near cell's width
constexpr float TILT = 0.78f;    // how much shorter a cell looks than it is wide
constexpr float FAR_SCALE = 0.7f; // the far row's size against the near row's

// One event for the whole run, so it outlives the tables. AddPreviewTable empties it before adding
// new spots, which drops the callbacks of an earlier table; two tables therefore can't use it at
// once.
GameEvent& UpdateLevelPreview() {
    static GameEvent event("Update Level Preview");
    return event;
}

SpriteRenderer* Part(GameObject* cell, const char* name, const char* sprite, Vec2 size, Vec3 at, Color color) {
    auto* o = GameObject::Create(name, cell);
    o->localPosition = at;
    auto* s = o->AddComponent<SpriteRenderer>(sprite, size);
    s->color = color;
    return s;
}

}  // namespace

// Row 0 is the far one with 0.7, row 7 the near one with 1, and the rest lie evenly between: row 3
// gets about 0.83.
float PreviewRowScale(int row) { return FAR_SCALE + (1 - FAR_SCALE) * float(row) / 7.f; }

float PreviewRowY(int row) {
    // From the near row up: each row is as tall as it looks.
    float y = 0;
    // Neighbouring centres are half of each row's height apart, hence the mean of the two scales.
    // Row 7 stays at -150, row 6 is 38.2 higher at about -111.8, and row 0 ends at about 82.
    for (int r = 7; r > row; --r) y += CELL * TILT * (PreviewRowScale(r) + PreviewRowScale(r - 1)) / 2;
    return y - 150;
}

LevelPreviewTable* AddPreviewTable() {
    auto* table = GameObject::Create("Level Preview Table");
    table->localPosition = {TABLE_CENTRE.x, TABLE_CENTRE.y, 0};
    // Zero scale keeps the table out of sight until it is scaled up.
    table->localScale = {0, 0, 0};

    auto* shadow = GameObject::Create("Table Shadow", table);
    shadow->localPosition = {0, -170, 20};
    shadow->AddComponent<SpriteRenderer>("Flash", Vec2{560, 120})->color = Color::Hex(0x02061a, 0.55f);

    auto* cells = GameObject::Create("Table Cells", table);
    auto& event = UpdateLevelPreview();
    event.eventCallbacks.clear();
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            float s = PreviewRowScale(row);
            auto* cell = GameObject::Create("Spot " + std::to_string(row) + "-" + std::to_string(column), cells);
            // Near rows draw over far ones.
            cell->localPosition = {(column - 3.5f) * CELL * s, PreviewRowY(row), 10.f - row};
            // Taking off 3 and 2 leaves a thin gap between blocks: a near cell's face is 47 by 37.
            Vec2 face{CELL * s - 3, CELL * s * TILT - 2};
            auto* block = GameObject::Create("Block", cell);
            // The side is the same face moved down and put behind the top, so only its lower strip
            // shows, as the block's front. The parts' depths run from 0.3 to -0.1, less than the
            // step of 1 between rows, so the parts of two rows never mix.
            Part(block, "Side", "Grid-SSSS", {face.x, face.y}, {0, -9 * s, 0.3f}, Color::Hex(0x5a6fa8));
            Part(block, "Top", "Grid-SSSS", face, {0, 0, 0.2f}, Color::Hex(0xeef3ff));
            auto* floor = Part(cell, "Floor", "Hole-Empty", {face.x * 0.92f, face.y * 0.92f}, {0, 0, 0.1f}, Color::White());
            auto* arrow = Part(cell, "Arrow", "Arrow", {face.y * 0.8f, face.y * 0.8f}, {0, 0, 0.05f}, Color::White());
            arrow->gameObject()->SetActive(false);
            auto* ball = Part(cell, "Ball", "Ball-White", {CELL * s * 0.8f, CELL * s * 0.8f}, {0, 8 * s, -0.1f},
                              Color::White());

            auto* spot = cell->AddComponent<LevelSpot3D>();
            // X takes the row and Y the column, not the other way round.
            spot->positionX = row;
            spot->positionY = column;
            spot->levels = &SharedLevelList::Game();
            spot->levelNumber = &SharedLevelIndex::Game();
            spot->updateLevelPreview = &event;
            spot->ballRenderer = ball;
            spot->hole = floor;
            spot->holeBackground = arrow;
            spot->block = block;
        }

    auto* preview = table->AddComponent<LevelPreviewTable>();
    preview->levelsList = &SharedLevelList::Game();
    preview->levelNumber = &SharedLevelIndex::Game();
    preview->updateLevelPreview = &event;
    preview->cells = cells;
    // A small level grows until a near cell is about as large as a board cell on the play screen.
    preview->largestZoom = sprites::CELL_SIZE.x / (CELL * LevelPreviewTable::SHOWN_SCALE);
    return preview;
}

}  // namespace pb::layout
