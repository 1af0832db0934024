/*
 * Shows a timed notice whose button leads to the community screen, then removes it. Start sets the
 * caption and flattens the button, and the Show routine waits for a menu screen, grows the notice,
 * holds it and shrinks it. Update switches the canvas by screen independently, so the timing runs
 * on if the player leaves once the show has begun.
 */
#include "community/NewLevelsNotification.h"

#include "community/CloudInitializer.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "screens/ScreenManager.h"

namespace pb {

std::string NewLevelsNotification::Caption(int count) { return std::to_string(count) + CAPTION; }

void NewLevelsNotification::Awake() { GameObject::DontDestroyOnLoad(gameObject()); }

void NewLevelsNotification::OnCloned(const CloneMap& map) {
    // The copied pointers still name the template's parts; each is swapped for its counterpart in
    // the copy. A new pointer to a part needs a line here too, or the copy would act on the
    // template.
    button = map.Map(button);
    buttonImage = map.MapBehaviour(buttonImage);
    text = map.MapBehaviour(text);
    canvas = map.Map(canvas);
    gradient = map.MapBehaviour(gradient);
}

void NewLevelsNotification::Start() {
    // Bound here, on the copy: the template's own press would reach the template.
    if (auto* press = button ? button->GetComponent<Button>() : nullptr) {
        Ref<NewLevelsNotification> self(this);
        press->onClick.push_back([self] {
            if (self) self->CommunityButton();
        });
    }
    if (text) text->text = Caption(CloudInitializer::newLevelsCount);
    // The backdrop's own alpha is saved before it is zeroed below, as Show fades back to this
    // value.
    if (gradient) gradientAlpha_ = gradient->color.a;
    // Nothing shows before the show starts.
    if (button) button->localScale.y = 0;
    if (gradient) gradient->color.a = 0;
    StartRoutine(Show());
}

bool NewLevelsNotification::OnMenuScreen() const {
    const std::string& screen = Engine::Current().CurrentScreen();
    for (const ScreenName& name : shownOn)
        if (screen == name) return true;
    return false;
}

void NewLevelsNotification::Update() {
    if (canvas) canvas->SetActive(OnMenuScreen());
}

Routine NewLevelsNotification::Show() {
    auto onMenu = [this] { return OnMenuScreen(); };
    co_await WaitUntil(onMenu);
    if (canvas) canvas->SetActive(true);
    if (button) Tweens::Scale(button, {button->localScale.x, 1, button->localScale.z}, GROW_TIME).SetEase(Ease::OutBack);
    if (gradient) Tweens::Fade(gradient, gradientAlpha_, GROW_TIME);

    co_await WaitForSeconds(SHOWN_TIME);
    if (button) Tweens::Scale(button, {button->localScale.x, 0, button->localScale.z}, GROW_TIME);
    if (buttonImage) Tweens::Fade(buttonImage, 0, GROW_TIME);
    if (gradient) Tweens::Fade(gradient, 0, GROW_TIME);

    // One second outlasts the 0.2 seconds of shrinking and fading, so these finish before their
    // objects are destroyed.
    co_await WaitForSeconds(GONE_AFTER);
    GameObject::Destroy(gameObject());
}

void NewLevelsNotification::CommunityButton() {
    if (auto* manager = ScreenManager::Instance()) manager->LoadScene(ScreenNames::COMMUNITY_LEVELS);
}

void NewLevelsNotification::Destroy() {
    // The routine is stopped first so that it cannot resume and animate a notice on its way out.
    StopAllRoutines();
    GameObject::Destroy(gameObject());
}

}  // namespace pb
