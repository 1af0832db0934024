// One button of the editor's palette: the code it paints, its own identifier (the symbol of a
// red or blue ball, the direction of an arrow cell), its picture, name and help text. Tapping
// it selects it; tapping it again while selected steps its identifier.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "level/SpotType.h"

namespace pb {

class Label;
class SpriteRenderer;

class LevelTool : public Component<LevelTool> {
public:
    static constexpr const char* TAG = "Tool";
    static constexpr float UNSELECTED_ALPHA = 0.5f;

    SpotType tool = SpotType::NoHole;
    int id = 0;
    SpriteRenderer* sprite = nullptr;  // the button picture
    GameObject* marker = nullptr;      // shown while this tool's code is the one painted with
    SpriteRenderer* arrow = nullptr;   // the child "Arrow", on the arrow tools
    SpriteRenderer* ballID = nullptr;  // the symbol, on the red and blue ball tools
    std::string toolName, description;
    Label* toolNameTextMesh = nullptr;
    Label* toolDescriptionTextMesh = nullptr;

    // "RedBall" for SpotType::RedBall, and so on.
    static const char* SpotTypeName(SpotType type);
    // The button picture for a tool code; nothing for the arrow tools, which keep theirs.
    static const char* ToolPicture(SpotType type);

    void ChangeTool();
    void ChangeLook();
    void SetArrowDirection();
    void SetBallLookID();
    bool IsSelected() const;

    void Start() override;
    void Update() override;

private:
    void ShowNameAndHelp();
};

}  // namespace pb
