/*
 * Passes taps on to the list object, using the button's object name as the key to the level. The
 * list is looked up by name at each tap, so the button holds no pointer to it and a tap does
 * nothing when it is absent.
 */
#include "editor/LevelButton.h"

#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Widgets.h"
#include "platform/Utf8.h"
#include "screens/ModalPanel.h"

namespace pb {

void LevelButton::SetText(const std::string& t) {
    if (text) text->text = Utf8Shortened(t, captionLength);
}

// The clone's pointer still refers to the template's label; mapping it makes SetText write on the
// clone's own.
void LevelButton::OnCloned(const CloneMap& map) { text = map.MapBehaviour(text); }

void LevelButton::Load() {
    if (scrollArea && scrollArea->WasDragged()) return;
    if (GameObject* list = GameObject::Find(isCloud ? ONLINE_LIST : LOCAL_LIST)) list->SendMessage("LoadLevel", name());
}

void LevelButton::Delete() {
    if (GameObject* list = GameObject::Find(LOCAL_LIST)) list->SendMessage("DeleteLevel", name());
}

void LevelButton::ConfirmDelete() {
    if (scrollArea && scrollArea->WasDragged()) return;
    ModalPanel* panel = ModalPanel::Instance();
    if (!panel) return;
    ModalPanelDetails details;
    details.question = "Delete \"" + name() + "\" from your levels?";
    // The dialog may outlast the button, for instance when the row is rebuilt, so the action keeps
    // a Ref and checks it before deleting.
    Ref<LevelButton> self(this);
    EventButtonDetails yes;
    yes.buttonTitle = "Delete";
    yes.action = [self] {
        if (auto* open = ModalPanel::Instance()) open->ClosePanel();
        if (self) self->Delete();
    };
    EventButtonDetails keep;
    keep.buttonTitle = "Keep";
    keep.sound = SFX::Back;
    keep.action = [] {
        if (auto* open = ModalPanel::Instance()) open->ClosePanel();
    };
    details.button1Details = yes;
    details.button2Details = keep;
    panel->NewChoice(details);
}

const MessageTable* LevelButton::Messages() const {
    static const MessageTable table{{
        {"SetText", [](Behaviour& b, const MessageArg& a) { static_cast<LevelButton&>(b).SetText(a.AsString()); }},
    }};
    return &table;
}

}  // namespace pb
