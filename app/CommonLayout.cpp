/*
 * Builds the object trees that screens have in common and wires their components together by
 * pointer. The larger pieces rest on the smaller ones: the round button and the modal panel's
 * extra button both come from AddButton. Each builder creates its objects at once and, apart from
 * AddServices, returns the one a caller needs to go on wiring. Positions grow upwards, so a
 * negative y lies below the parent's middle.
 */
#include "app/CommonLayout.h"

#include "app/FitCamera.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/UI.h"
#include "layout/ScreenNames.h"
#include "level/World.h"
#include "screens/InputField.h"
#include "screens/LoadingIndicator.h"
#include "screens/ModalPanel.h"
#include "screens/ScreenManager.h"
#include "services/BackgroundMusic.h"
#include "services/ClickSound.h"
#include "services/UISounds.h"

namespace pb::layout {

// The camera stands at z -100 and the background at z 50, with the world between them. The
// background is an object of its own and not a child of the camera. The zoom goes to FitCamera and
// not to the Camera itself, so later changes to the zoom belong there too.
GameObject* AddCamera(float designZoom) {
    auto* camera = GameObject::Create("Main Camera");
    camera->localPosition = {0, 0, -100};
    camera->AddComponent<Camera>();
    camera->AddComponent<FitCamera>()->designZoom = designZoom;
    auto* background = GameObject::Create("Background");
    background->localPosition = {0, 0, 50};
    background->AddComponent<SpriteRenderer>("Background", Vec2{640, 960});
    background->AddComponent<CoverView>();
    return camera;
}

// The screen manager is created on each call, because each screen needs its own cover at the
// start. The other services are created only when no instance exists yet, so calling this again
// does not restart them.
void AddServices() {
    // The screen manager's cover starts opaque on every screen; the manager that lives on
    // clears it once the new screen is in place.
    auto* manager = AddCanvas("Screen Manager", ScreenManager::SORTING_ORDER);
    auto* cover = Element("Fade Cover", manager, {640, 960}, {}, {0.5f, 0.5f}, true);
    auto* picture = Picture(cover, "Background", {640, 960});
    manager->AddComponent<ScreenManager>()->background = picture;

    if (!UISounds::Instance()) UISounds::Create();
    if (!BackgroundMusic::Instance()) BackgroundMusic::Create();
    if (!World::Instance) GameObject::Create("World")->AddComponent<World>();
}

// The picture, the button and the press sound share one object, and the title is a child of it. An
// empty title creates no label, which AddRoundButton relies on, and an empty action leaves
// `onClick` empty for the caller to fill.
Button* AddButton(const std::string& name, GameObject* parent, const std::string& title, const std::string& sprite,
                  Vec2 size, Vec2 at, std::function<void()> action, SFX sound, std::optional<Color> titleColor,
                  float titleSize) {
    auto* o = Element(name, parent, size, at, {0.5f, 0.5f}, true);
    Picture(o, sprite, size);
    auto* button = o->AddComponent<Button>();
    if (action) button->onClick.push_back(std::move(action));
    o->AddComponent<ClickSound>(sound);
    if (!title.empty()) Text(Element("Title", o, size, {0, 2}), title, titleSize, titleColor.value_or(TitleColorOn(sprite)));
    return button;
}

// The icon scales with the button: at the default size of 84 it is 84 * 4 / 7 = 48 across and sits
// 84 / 21 = 4 above the middle.
Button* AddRoundButton(const std::string& name, GameObject* parent, const std::string& icon, Vec2 at,
                       std::function<void()> action, SFX sound, float size) {
    auto* button = AddButton(name, parent, "", "Button-Round", {size, size}, at, std::move(action), sound);
    float picture = size * 4 / 7;
    Picture(Element("Icon", button->gameObject(), {picture, picture}, {0, size / 21}), icon, {picture, picture});
    return button;
}

// The ModalPanel component sits on the canvas root, while everything visible hangs under `dim`.
// Switching `dim` on or off therefore shows or hides the whole dialog and leaves the component's
// own object active.
ModalPanel* AddModalPanel() {
    auto* root = AddCanvas("Modal Panel", 3000);
    auto* panel = root->AddComponent<ModalPanel>();
    auto* dim = Element("Modal Panel Object", root, {1400, 1400}, {}, {0.5f, 0.5f}, true);
    Picture(dim, "Panel-Dark", {1400, 1400}, Color::Hex(0x050b24, 0.8f));
    panel->modalPanelObject = dim;

    auto* dialog = Element("Dialog", dim, {500, 640}, {0, -10}, {0.5f, 0.5f}, true);
    Picture(dialog, "Panel", {500, 640});

    // The icon is shown at its picture's own size; the frame doubles it for the dialog.
    auto* frame = Element("Icon Frame", dialog, {72, 72}, {0, 120});
    // The scale is on the frame and not on the icon, so the icon's picture can change size without
    // touching it. A picture of 72 appears about 187 across.
    frame->localScale = {2.6f, 2.6f, 1};
    panel->iconImage = Picture(Element("Icon", frame, {72, 72}, {}), "Gem", {72, 72});

    // Room for a few lines above the input and the buttons (the icon, when shown, stands
    // alone: its dialogs ask no question).
    auto* question = Text(Element("Question", dialog, {440, 190}, {0, 130}), "", 32, INK);
    question->box = {420, 190};
    panel->question = question;

    auto* input = Element("Input", dialog, {420, 64}, {0, 18}, {0.5f, 0.5f}, true);
    Picture(input, "Button", {420, 64}, Color::Hex(0xe8eefc));
    panel->input = input->AddComponent<InputField>();
    // The typed text and the placeholder lie over each other in the same box. The panel and the
    // input field both point to the one placeholder label.
    panel->input->textComponent = Text(Element("Input Text", input, {400, 60}, {}), "", 28, INK);
    panel->inputPlaceholder = Text(Element("Placeholder", input, {400, 60}, {}), "", 28, Color::Hex(0x8a93a8));
    panel->input->placeholder = panel->inputPlaceholder;

    // Three lists in the same order, so one loop can build the buttons and fill the panel's
    // separate fields through the pointers. Adding a button means extending all three and the
    // loop's count.
    const char* sprites[] = {"Button-Orange", "Button-Blue", "Button-Green"};
    Button** buttons[] = {&panel->button1, &panel->button2, &panel->button3};
    Label** titles[] = {&panel->button1Text, &panel->button2Text, &panel->button3Text};
    for (int i = 0; i < 3; ++i) {
        // The buttons stand at y -68, -158 and -248: a step of 90 for a height of 74 leaves 16
        // between them.
        auto* o = Element("Button " + std::to_string(i + 1), dialog, {300, 74}, {0, -68.f - 90.f * i}, {0.5f, 0.5f}, true);
        Picture(o, sprites[i], {300, 74});
        *buttons[i] = o->AddComponent<Button>();
        *titles[i] = Text(Element("Title", o, {280, 60}, {0, 2}), "", 30, TitleColorOn(sprites[i]));
        // Each button gets its own spinner, centred on it and switched off until needed.
        auto* spinner = Element("Loading Indicator", o, {44, 44}, {});
        Picture(spinner, "Ring", {44, 44});
        spinner->AddComponent<LoadingIndicator>();
        spinner->SetActive(false);
    }
    // Hangs on `dim` and not on the dialog, since it lies outside the panel: the dialog's lower
    // edge is at -10 - 320 = -330 and this button's top at -380 + 30 = -350. The screen manager is
    // looked up at the press, not when the layout is made.
    auto* tryEditor = AddButton("Try Editor", dim, "Make your own levels", "Button", {320, 60}, {0, -380},
                                [] {
                                    if (auto* m = ScreenManager::Instance()) m->LoadScene(ScreenNames::LEVEL_EDITOR_NEW);
                                },
                                SFX::Click, {}, 24);
    panel->tryLevelEditorButton = tryEditor->gameObject();
    // Hidden only after everything is built, so the panel starts closed.
    dim->SetActive(false);
    return panel;
}

}  // namespace pb::layout
