#include "screens/ScreenManager.h"

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Screens.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "level/RunTimeValues.h"
#include "platform/Log.h"
#include "services/AdsSettings.h"

namespace pb {

ScreenManager* ScreenManager::instance = nullptr;
Ref<GameObject> ScreenManager::lastPopup;
std::vector<Ref<GameObject>> ScreenManager::popups;
bool ScreenManager::DisableBackButton = false;
int64_t ScreenManager::popupClosedOnFrame_ = -1;

bool ScreenManager::BackPressIsForPopups() {
    return !popups.empty() || popupClosedOnFrame_ == Time::frameCount();
}

void ScreenManager::Awake() {
    if (instance && instance != this) {
        GameObject::Destroy(gameObject()->Root());
        return;
    }
    popups.clear();
    instance = this;
    GameObject::DontDestroyOnLoad(gameObject()->Root());
}

void ScreenManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ScreenManager::Start() {
    if (instance != this) return;
    ScreenArrived();
}

void ScreenManager::ScreenArrived() {
    Uncover();
    StartRoutine(AdsSettings::Load());
}

void ScreenManager::Uncover() {
    if (!background) return;
    Tweens::Kill(background);
    background->gameObject()->SetActive(true);
    Ref<SpriteRenderer> cover(background);
    Tweens::Fade(background, 0, FADE_TIME).SetUnscaled().SetEase(Ease::Linear).OnComplete([cover] {
        if (cover) cover->gameObject()->SetActive(false);
    });
}

void ScreenManager::Update() {
    if (instance != this) return;
    if (background) {
        // The cover fills the whole window, whatever its shape.
        Vec2 size = Canvas::Size();
        background->size = size;
        if (auto* e = background->GetComponent<UIElement>()) e->size = size;
    }
    if (Input::BackPressed()) Back();
}

void ScreenManager::LoadScene(ScreenName sceneName) {
    // A screen this build does not have would leave the player under an opaque cover for good.
    // The refusal comes first, so the screen that stays keeps its popups and its values.
    if (!Screens::Exists(sceneName)) {
        Log::Error("No screen named \"" + std::string(sceneName) + "\" in this build");
        return;
    }
    if (sceneName == ScreenNames::LEVELS || sceneName == ScreenNames::SEMI_GAMEPLAY) RunTimeValues::lastFinishedLevel = -1;
    popups.clear();

    auto load = Engine::Current().LoadScreenAsync(sceneName);
    load->allowSceneActivation = false;
    asyncOperation = load;
    Ref<ScreenManager> self(this);
    // The new screen arrives under an opaque cover; this manager outlives the old screen, so it
    // is the one that clears the cover again.
    load->completed.push_back([self] {
        if (self) self->ScreenArrived();
    });
    StartRoutine(LoadSceneAsync(load));

    if (!background) {
        load->allowSceneActivation = true;
        return;
    }
    Tweens::Kill(background);
    background->gameObject()->SetActive(true);
    background->color.a = 0;
    std::weak_ptr<ScreenLoad> pending = load;
    Tweens::Fade(background, 1, FADE_TIME).SetUnscaled().SetEase(Ease::Linear).OnComplete([pending] {
        if (auto l = pending.lock()) l->allowSceneActivation = true;
    });
}

Routine ScreenManager::LoadSceneAsync(std::shared_ptr<ScreenLoad> load) {
    while (!load->isDone) {
        Log::Info("Pro :" + std::to_string(load->progress));
        co_await NextFrame();
    }
}

void ScreenManager::Back() {
    if (DisableBackButton) return;
    const std::string& screen = Engine::Current().CurrentScreen();
    Log::Info(screen + ". Popup count: " + std::to_string(popups.size()));
    if (!popups.empty()) {
        popupClosedOnFrame_ = Time::frameCount();
        ClosePopUp();
        return;
    }
    if (screen == ScreenNames::LEVEL_EDITOR_NEW || screen == ScreenNames::GAMEPLAY) {
        // Leaving these screens is offered by their own buttons and the exit question.
        Log::Info("ConfirmBack method is no longer being used. This message is here just to tell you that.");
    } else if (screen == ScreenNames::COMMUNITY_LEVELS || screen == ScreenNames::LEVEL_MAP) {
        // The level map is opened from "Levels" and is left back to it, by its own back button too.
        LoadScene(ScreenNames::LEVELS);
    } else if (screen == ScreenNames::LEVELS) {
        Engine::Current().Quit();
    }
}

void ScreenManager::PopUp(GameObject* popup) {
    lastPopup = popup;
    popups.push_back(Ref<GameObject>(popup));
}

void ScreenManager::ClosePopUp() {
    if (popups.empty()) return;
    lastPopup = popups.back();
    popups.pop_back();
    if (GameObject* popup = lastPopup.get()) {
        lastPopup.reset();
        popup->SendMessage("Close");
    }
}

GameObject* ScreenManager::GetPopup() { return lastPopup.get(); }

void ScreenManager::NullThePopup() { lastPopup.reset(); }

void ScreenManager::LevelEditor() { LoadScene(ScreenNames::LEVEL_EDITOR); }

}  // namespace pb
