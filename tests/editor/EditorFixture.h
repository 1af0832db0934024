// The editor screen as the program builds it, headless: cells and tools found where the
// player sees them, painted and tapped with real pointer input, the trial board played with
// drags.
#pragma once

#include <initializer_list>
#include <utility>

#include "editor/ClearLevelEditorModal.h"
#include "editor/LevelEditor.h"
#include "editor/LevelLoaderSaver.h"
#include "editor/LevelSpot.h"
#include "editor/LevelTool.h"
#include "engine/Camera.h"
#include "level/LevelInfo.h"
#include "play/GameController.h"
#include "screens/ModalPanel.h"
#include "tests/flow/FlowFixture.h"

namespace pb::test {

class EditorTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        LevelLoaderSaver::storedLevels.clear();
        LevelEditor::id = 0;
    }
    void OpenEditor(ScreenName screen = ScreenNames::LEVEL_EDITOR_NEW) {
        Open(screen);
        ASSERT_TRUE(LevelEditor::instance);
    }
    LevelEditor& Editor() { return *LevelEditor::instance; }
    LevelInfo& Level() { return *Editor().Level(); }
    int Code(int row, int column) { return Level().data[row][column]; }

    // Cell [row, column] on screen: where the trial board puts it too.
    Vec2 Cell(int row, int column) {
        return Camera::main()->WorldToScreen({-280.f + 80 * column, 320.f - 80 * row, 0});
    }
    LevelTool* Tool(SpotType code) {
        for (auto& o : engine.Objects())
            if (auto* tool = o->IsMarkedForDestruction() ? nullptr : o->GetComponent<LevelTool>())
                if (tool->tool == code) return tool;
        return nullptr;
    }
    void TapAt(Vec2 screen) {
        platform.input.PointerDown(screen);
        engine.Frame();
        platform.input.PointerUp(screen);
        engine.Frame();
    }
    void TapTool(SpotType code) { TapAt(Camera::main()->WorldToScreen(Tool(code)->gameObject()->Position())); }
    // One stroke across the cells, in order, the pointer held throughout.
    void Stroke(std::initializer_list<std::pair<int, int>> cells) {
        bool first = true;
        Vec2 last;
        for (auto [row, column] : cells) {
            last = Cell(row, column);
            if (first)
                platform.input.PointerDown(last);
            else
                platform.input.PointerMove(last);
            first = false;
            engine.Frame();
        }
        platform.input.PointerUp(last);
        engine.Frame();
    }
    void Paint(SpotType tool, std::initializer_list<std::pair<int, int>> cells) {
        if (Editor().levelTool.get() != Tool(tool)) TapTool(tool);
        for (auto cell : cells) Stroke({cell});
    }
    // A drag on the trial board, one cell's way.
    void Drag(int row, int column, Vec2 by) {
        Vec2 from = Cell(row, column);
        platform.input.PointerDown(from);
        engine.Frame();
        for (int i = 1; i <= 8; ++i) {
            platform.input.PointerMove(from + by * (i / 8.f));
            engine.Frame();
        }
        platform.input.PointerUp(from + by);
        engine.RunSeconds(1.5);
    }
    // A white ball beside a goal; won with one push right.
    void PaintOneMoveLevel(int row = 3) {
        Paint(SpotType::Goal, {{row, 4}});
        Paint(SpotType::WhiteBall, {{row, 3}});
    }
    void TryAndWin(int row = 3) {
        Editor().TryLevel();
        engine.RunSeconds(0.5);
        Drag(row, 3, {96, 0});
        ASSERT_TRUE(Editor().gameController->levelCleared) << "the trial was not won";
    }

    ModalPanel& Panel() { return *ModalPanel::Instance(); }
    const ModalPanelDetails* Shown() { return Panel().shown() ? &*Panel().shown() : nullptr; }
    // Taps a button of the dialog shown now.
    void Press(int button) {
        Button* b = button == 1 ? Panel().button1 : button == 2 ? Panel().button2 : Panel().button3;
        ASSERT_TRUE(b && b->gameObject()->ActiveInHierarchy()) << "no button " << button;
        Tap(b->gameObject());
    }
    // Taps a button of the screen by its object's name.
    void PressNamed(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        ASSERT_TRUE(o) << "no " << name << " on the screen";
        Tap(o);
    }
};

}  // namespace pb::test
