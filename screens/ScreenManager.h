// The one way screens change: a fade cover over the change, the popup stack of the dialogs open
// on the current screen, and the back key turned into one back action that closes the newest
// popup first. Every screen's layout carries a manager; the first one lives for the whole run
// and the later copies remove themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "layout/ScreenNames.h"

namespace pb {

class ScreenLoad;
class SpriteRenderer;
class UIElement;

class ScreenManager : public Component<ScreenManager> {
public:
    static constexpr float FADE_TIME = 0.25f;
    static constexpr int SORTING_ORDER = 4000;  // over every screen, under the adverts

    static ScreenManager* instance;
    static Ref<GameObject> lastPopup;
    static std::vector<Ref<GameObject>> popups;
    static bool DisableBackButton;

    // --- set with the screen ---
    SpriteRenderer* background = nullptr;  // the fade cover
    std::shared_ptr<ScreenLoad> asyncOperation;

    static ScreenManager* Instance() { return instance; }
    // Whether this frame's back press is the popup stack's: a popup is open, or the back action
    // has just closed one. Screen-level back handlers leave such a press alone.
    static bool BackPressIsForPopups();

    void LoadScene(ScreenName sceneName);
    void Back();
    static void PopUp(GameObject* popup);
    void ClosePopUp();
    static GameObject* GetPopup();
    void NullThePopup();
    void LevelEditor();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static int64_t popupClosedOnFrame_;
    // Fades the cover away; run whenever a screen has just arrived under it.
    void Uncover();
    void ScreenArrived();
    Routine LoadSceneAsync(std::shared_ptr<ScreenLoad> load);
};

}  // namespace pb
