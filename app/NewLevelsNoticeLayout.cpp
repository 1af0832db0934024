#include "app/NewLevelsNoticeLayout.h"

#include "app/CommonLayout.h"
#include "community/NewLevelsNotification.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/UI.h"

namespace pb {

namespace {

// Over the screens, under their dialogs (the modal panel draws at 3000).
constexpr int SORTING_ORDER = 2900;
// From the top of the screen, as the menu screens' headers are: between their top buttons and
// the preview table's far row.
constexpr Vec2 PLACE{0, -196};

}  // namespace

GameObject* MakeNewLevelsNoticeTemplate() {
    using namespace layout;
    auto* root = GameObject::CreateTemplate("New Levels Notice");
    root->AddComponent<Canvas>()->sortingOrder = SORTING_ORDER;
    GameObject::DontDestroyOnLoad(root);

    auto* content = Element("New Levels Content", root, {640, 80}, PLACE, {0.5f, 1});
    // A dark rounded frame round the button, so it stands out from whatever lies behind.
    auto* band = Element("New Levels Backdrop", content, {440, 64}, {});
    auto* gradient = Picture(band, "Panel-Dark", {440, 64}, Color::Hex(0x050b24, 0.85f));
    auto* button = AddButton("New Levels Button", content, "", "Button-Green", {424, 50}, {}, nullptr, SFX::Click);
    auto* caption = Text(Element("New Levels Text", button->gameObject(), {400, 46}, {0, 2}), "", 24);

    auto* notice = root->AddComponent<NewLevelsNotification>();
    notice->button = button->gameObject();
    notice->buttonImage = button->GetComponent<SpriteRenderer>();
    notice->text = caption;
    notice->canvas = content;
    notice->gradient = gradient;
    notice->shownOn = {ScreenNames::LEVELS, ScreenNames::COMMUNITY_LEVELS};
    return root;
}

}  // namespace pb
