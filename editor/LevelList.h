// What the editor's three level rows share (the local library, the catalogue and the community
// levels): a row of buttons made from a template, 105 units apart, that scrolls; and the label
// that names the level last put on the board.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "level/LevelGrid.h"

namespace pb {

class Label;
class LevelEditor;
class LevelInfo;
class ScrollArea;

class LevelList : public Behaviour {
public:
    static constexpr float BUTTON_SPACING = 105;

    // --- set with the screen ---
    const GameObject* levelSelectionTemplate = nullptr;  // carries a LevelButton
    GameObject* parent = nullptr;                        // where the buttons go
    ScrollArea* scrollableArea = nullptr;
    Label* currentSelectedLevel = nullptr;
    LevelEditor* editor = nullptr;  // puts the chosen level on the board
    Label* emptyText = nullptr;     // shown while the row has no button

    std::vector<Ref<GameObject>> levelObjects;  // the buttons shown, in list order

    // Button `index`: the template's place moved index × 105 units along x, captioned and
    // named (the name is the key a tap hands back to the list), with a small picture of the
    // level's board when the template has room for one (a child "Preview").
    GameObject* MakeButton(int index, const std::string& caption, const std::string& name, bool isCloud,
                           const LevelGrid* board = nullptr);
    void DestroyButtons();
    void RefreshContentLength();
    void Disable();

protected:
    // Puts a level on the board and names it in the label.
    void PutOnBoard(std::shared_ptr<LevelInfo> level, const std::string& caption);
};

}  // namespace pb
