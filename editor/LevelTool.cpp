/*
 * Runs a palette button that decides what the board cells are painted with. ChangeTool puts the
 * button's code and the button itself into the editor, and LevelSpot::ChangeLook reads both from
 * there when it paints. Start sets up the picture, arrow and symbol once, while Update only
 * adjusts the highlight to the editor's current choice.
 */
#include "editor/LevelTool.h"

#include "board/DirectionalGrid.h"
#include "editor/LevelEditor.h"
#include "editor/LevelSpot.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"

namespace pb {

const char* LevelTool::SpotTypeName(SpotType type) {
    switch (type) {
        case SpotType::NoHole: return "NoHole";
        case SpotType::Hole: return "Hole";
        case SpotType::Goal: return "Goal";
        case SpotType::DirectionalHole: return "DirectionalHole";
        case SpotType::RotateableDashHole: return "RotateableDashHole";
        case SpotType::NoBall: return "NoBall";
        case SpotType::WhiteBall: return "WhiteBall";
        case SpotType::BlackBall: return "BlackBall";
        case SpotType::RedBall: return "RedBall";
        case SpotType::BlueBall: return "BlueBall";
    }
    // Reached only by a value outside the enumeration, since each listed case returns.
    return "";
}

const char* LevelTool::ToolPicture(SpotType type) {
    switch (type) {
        case SpotType::NoBall: return "No-Ball";
        case SpotType::WhiteBall: return "Ball-White";
        case SpotType::BlackBall: return "Ball-Black";
        case SpotType::RedBall: return "Ball-Red";
        case SpotType::BlueBall: return "Ball-Blue";
        case SpotType::NoHole: return "oval-tool";
        case SpotType::Hole: return "Hole-Empty";
        case SpotType::Goal: return "Goal-Full";
        case SpotType::DirectionalHole:
        case SpotType::RotateableDashHole: return nullptr;
    }
    return nullptr;
}

// Compares the button itself, whereas Update compares the paint code.
bool LevelTool::IsSelected() const {
    LevelEditor* editor = LevelEditor::instance;
    return editor && editor->levelTool == this;
}

void LevelTool::Start() {
    gameObject()->name = std::string("Tool: ") + SpotTypeName(tool);
    ChangeLook();
    // An arrow set beforehand is kept. It must be found before SetArrowDirection, which does
    // nothing without one.
    if (!arrow)
        if (GameObject* child = gameObject()->FindChild("Arrow")) arrow = child->GetComponent<SpriteRenderer>();
    SetArrowDirection();
    SetBallLookID();
    if (IsSelected()) ShowNameAndHelp();
}

void LevelTool::Update() {
    LevelEditor* editor = LevelEditor::instance;
    bool painting = editor && editor->paint == tool;
    float alpha = painting ? 1.f : UNSELECTED_ALPHA;
    // The button picture is reset to plain white, but the arrow and symbol change only in alpha
    // and so keep their own tint.
    if (sprite) sprite->color = Color{1, 1, 1, alpha};
    if (arrow) arrow->color.a = alpha;
    if (ballID) ballID->color.a = alpha;
    if (marker) marker->SetActive(painting);
}

void LevelTool::ChangeTool() {
    LevelEditor* editor = LevelEditor::instance;
    if (!editor) return;
    // The first tap only selects and keeps the identifier. Later taps step it 0, 1, 2, 3 and back
    // to 0, which keeps it within the directions and symbols; the next cell painted uses the new
    // value.
    if (IsSelected()) {
        id = (id + 1) % 4;
        SetArrowDirection();
        SetBallLookID();
        return;
    }
    editor->paint = tool;
    editor->levelTool = this;
    ShowNameAndHelp();
}

void LevelTool::ShowNameAndHelp() {
    if (toolNameTextMesh) toolNameTextMesh->text = toolName;
    if (toolDescriptionTextMesh) toolDescriptionTextMesh->text = description;
}

void LevelTool::ChangeLook() {
    if (!sprite) return;
    // The arrow tools get null here and keep the picture they were given.
    if (const char* picture = ToolPicture(tool)) sprite->sprite = picture;
}

void LevelTool::SetArrowDirection() {
    if (arrow) DirectionalGrid::SetDirection(arrow->gameObject(), Direction(id));
}

void LevelTool::SetBallLookID() {
    if (!ballID) return;
    if (const char* symbol = LevelSpot::SymbolPicture(id)) ballID->sprite = symbol;
}

}  // namespace pb
