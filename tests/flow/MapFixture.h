// The level map's flow headless: the real screens over a catalogue long enough for three pages
// of the map, every level won with one push to the right.
#pragma once

#include "engine/Camera.h"
#include "progress/LevelBoxScript.h"
#include "progress/LevelsScript.h"
#include "tests/flow/FlowFixture.h"

namespace pb::test {

// Like OneRowLevel, with the level's number written as holes in another row, so that each of
// many levels has a grid, and a checksum, of its own.
inline LevelInfo MapLevel(int n) {
    LevelGrid grid = OneRowLevel(n, 1).data;
    int row = (n % 8 + 4) % 8;
    for (int bit = 0, rest = n / 8; rest; ++bit, rest /= 2)
        if (rest % 2) grid[row][bit] = 210;
    LevelInfo level("Map level " + std::to_string(n + 1), grid);
    level.moves = 1;
    return level;
}

class MapTest : public FlowTest {
protected:
    static constexpr int LEVELS = 60;
    void SetUp() override {
        FlowTest::SetUp();
        auto& levels = World::Levels();
        levels.clear();
        for (int i = 0; i < LEVELS; ++i) levels.push_back(MapLevel(i));
    }
    LevelsScript& Map() { return *GameObject::Find("Tables")->GetComponent<LevelsScript>(); }
    GameObject* Tables() { return GameObject::Find("Tables"); }
    // The box of a catalogue index (named by its level number once it has started).
    LevelBoxScript& Box(int level) { return *GameObject::Find(std::to_string(level + 1))->GetComponent<LevelBoxScript>(); }
    Vec2 OnScreen(Vec3 world) { return Camera::main()->WorldToScreen(world); }
    // A finger pressed at a world point, moved `dx` world units in steps, then lifted there.
    void Drag(Vec2 from, float dx, bool lift = true) {
        platform.input.PointerDown(OnScreen({from.x, from.y, 0}));
        engine.Frame();
        for (int i = 1; i <= 8; ++i) {
            platform.input.PointerMove(OnScreen({from.x + dx * i / 8.f, from.y, 0}));
            engine.Frame();
        }
        if (!lift) return;
        platform.input.PointerUp(OnScreen({from.x + dx, from.y, 0}));
        engine.Frame();
    }
    void TapWorld(Vec2 at) {
        platform.input.PointerDown(OnScreen({at.x, at.y, 0}));
        engine.Frame();
        platform.input.PointerUp(OnScreen({at.x, at.y, 0}));
        engine.Frame();
    }
    // Wins the level on the play screen with its one push.
    void WinOnThePlayScreen(int level);
};

}  // namespace pb::test
