/*
 * Rebuilds the achievement rows from the saved unlocks each time the popup opens. Start subscribes
 * to the front's onShowAchievements, whose handler runs Popup, and OnDestroy unsubscribes. Popup
 * first brings the unlocks up to date and then lets Fill draw them.
 */
#include "social/AchievementsPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ScrollList.h"
#include "engine/UI.h"
#include "social/Achievements.h"
#include "social/GameCenterSingleton.h"
#include "social/GooglePlayGameServicesAndGameCenterStuff.h"

namespace pb {

using Front = GooglePlayGameServicesAndGameCenterStuff;

AchievementsPanel* AchievementsPanel::Instance = nullptr;

void AchievementsPanel::Awake() { Instance = this; }

void AchievementsPanel::Start() {
    // The handler holds a Ref and tests it, so a call that comes after the panel is gone does
    // nothing.
    Ref<AchievementsPanel> self(this);
    Front::onShowAchievements.RegisterListener({this, "Popup", [self] { if (self) self->Popup(); }});
}

void AchievementsPanel::OnDestroy() {
    Front::onShowAchievements.UnregisterListener({this, "Popup", {}});
    if (Instance == this) Instance = nullptr;
}

void AchievementsPanel::Popup() {
    Show();
    // Must come before the two reads below, or milestones reached since the last look would still
    // show as locked.
    Achievements::Update();
    if (GameCenterSingleton::instance) GameCenterSingleton::instance->achievements = Achievements::UnlockedIds();
    Fill();
}

void AchievementsPanel::Fill() {
    // Without a list, its content or a row template there is nothing to build, and the count label
    // keeps its text.
    if (!list || !list->content || !rowTemplate) return;
    for (GameObject* row : list->content->Children()) GameObject::Destroy(row);
    const auto& all = Achievements::All();
    int reached = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        const Achievement& a = all[i];
        bool unlocked = Achievements::IsUnlocked(a.id);
        reached += unlocked;
        GameObject* row = GameObject::Instantiate(rowTemplate, list->content);
        row->name = std::string("Achievement ") + a.id;
        if (auto* e = row->GetComponent<UIElement>()) {
            e->anchor = {0.5f, 1};
            // Rows hang from the top edge by their centres: with padding 10 and height 96, row 0
            // sits at -58 and row 1 at -154.
            e->anchoredPosition = {0, -padding - rowHeight * (float(i) + 0.5f)};
        }
        if (auto* title = row->FindChild("Title")) title->GetComponent<Label>()->text = a.title;
        if (auto* text = row->FindChild("Description")) text->GetComponent<Label>()->text = a.description;
        if (auto* medal = row->FindChild("Medal"))
            if (auto* picture = medal->GetComponent<SpriteRenderer>()) picture->color = unlocked ? unlockedColor : lockedColor;
        if (auto* done = row->FindChild("Done")) done->SetActive(unlocked);
    }
    // Padding counts at both ends, so 8 rows of 96 with padding 10 need 788.
    list->SetContentHeight(2 * padding + rowHeight * float(all.size()));
    list->ScrollTo(0);
    if (count) count->text = std::to_string(reached) + " of " + std::to_string(all.size());
}

void AchievementsPanel::Close() {
    if (Shown()) Hide();
}

}  // namespace pb
