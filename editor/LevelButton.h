// A button of one of the editor's level rows: the local library or the online list (the
// catalogue or the community levels). It carries its level's title as its object name; a tap
// asks its list, found by name, to put that level on the board.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace pb {

class Label;
class ScrollArea;

class LevelButton : public Component<LevelButton> {
public:
    // The screen objects the two kinds of button address.
    static constexpr const char* LOCAL_LIST = "~2 - Auto Scrollable Area (Local Storage)";
    static constexpr const char* ONLINE_LIST = "~3 - Auto Scrollable Area (Spreadsheet)";

    Label* text = nullptr;  // the caption
    size_t captionLength = 0;  // the longest title shown whole, in characters; 0 for no limit
    bool isCloud = false;
    ScrollArea* scrollArea = nullptr;  // the row it scrolls in: a press that scrolled is no tap

    void SetText(const std::string& t);
    void Load();
    void Delete();
    // Asks first: a tap on a button's delete mark is easily made by mistake.
    void ConfirmDelete();

    void OnCloned(const CloneMap& map) override;
    const MessageTable* Messages() const override;  // "SetText"
};

}  // namespace pb
