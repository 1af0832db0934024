// The achievements popup: every milestone with its title and what it asks, the ones reached
// lit and marked done, and how many of them the player has. It opens when the game-services
// front shows the achievements, and looks at the progress afresh each time.
#pragma once

#include "screens/PopupWindow.h"

namespace pb {

class Label;
class ScrollList;

class AchievementsPanel : public Component<AchievementsPanel, PopupWindow> {
public:
    static AchievementsPanel* Instance;

    // --- set with the screen ---
    ScrollList* list = nullptr;
    // A row: labels "Title" and "Description", a picture "Medal" lit in `unlockedColor` or
    // dimmed in `lockedColor`, and a "Done" mark shown once reached.
    GameObject* rowTemplate = nullptr;
    float rowHeight = 96;
    float padding = 10;  // above the first row and below the last
    Label* count = nullptr;  // "3 of 8"
    Color unlockedColor = Color::White();
    Color lockedColor = Color::Hex(0x8a93a8, 0.6f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Popup() override;
    void Close() override;

private:
    void Fill();
};

}  // namespace pb
