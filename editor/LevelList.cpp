#include "editor/LevelList.h"

#include "editor/LevelButton.h"
#include "editor/LevelEditor.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "level/LevelInfo.h"

namespace pb {

GameObject* LevelList::MakeButton(int index, const std::string& caption, const std::string& name, bool isCloud) {
    if (!levelSelectionTemplate || !parent) return nullptr;
    GameObject* made = GameObject::Instantiate(levelSelectionTemplate, parent);
    float along = BUTTON_SPACING * float(index);
    if (auto* e = made->GetComponent<UIElement>())
        e->anchoredPosition.x += along;
    else
        made->localPosition.x += along;
    made->name = name;
    made->SendMessage("SetText", caption);
    if (auto* button = made->GetComponent<LevelButton>()) {
        button->isCloud = isCloud;
        button->scrollArea = scrollableArea;
        Ref<LevelButton> self(button);
        if (auto* tap = made->GetComponent<Button>()) tap->onClick.push_back([self] {
            if (self) self->Load();
        });
        if (GameObject* mark = made->FindChild("Delete")) {
            mark->SetActive(!isCloud);
            if (auto* tap = mark->GetComponent<Button>()) tap->onClick.push_back([self] {
                if (self) self->ConfirmDelete();
            });
        }
    }
    levelObjects.push_back(made);
    return made;
}

void LevelList::DestroyButtons() {
    for (auto& button : levelObjects) {
        if (!button) continue;
        // Gone at the end of the frame; out of the row's length at once.
        button->SetActive(false);
        GameObject::Destroy(button.get());
    }
    levelObjects.clear();
}

void LevelList::RefreshContentLength() {
    if (emptyText) emptyText->gameObject()->SetActive(levelObjects.empty());
    if (!scrollableArea) return;
    scrollableArea->contentLength = scrollableArea->MeasureContentLength();
    scrollableArea->ScrollTo(scrollableArea->Offset());
}

void LevelList::Disable() { gameObject()->SetActive(false); }

void LevelList::PutOnBoard(std::shared_ptr<LevelInfo> level, const std::string& caption) {
    if (editor) editor->EditLevel(std::move(level));
    if (currentSelectedLevel) currentSelectedLevel->text = caption;
}

}  // namespace pb
