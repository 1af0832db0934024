// The notice of levels published since the last one: "3 new levels available!" on a button that
// opens the community screen. The cloud controller makes it from its template when it counts new
// levels. It lives across screen changes, but it runs its show only where a player is choosing
// levels (the screens in `shownOn`) and is not drawn elsewhere: counted during the splash, it
// waits for "Levels".
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "layout/ScreenNames.h"

namespace pb {

class Label;
class SpriteRenderer;

class NewLevelsNotification : public Component<NewLevelsNotification> {
public:
    static constexpr const char* CAPTION = " new levels available!";
    static constexpr float GROW_TIME = 0.2f;  // in and out
    static constexpr float SHOWN_TIME = 5;    // from grown to shrinking
    static constexpr float GONE_AFTER = 1;    // from shrinking to destroyed

    // --- set with the screen ---
    GameObject* button = nullptr;          // grows and shrinks vertically; a press opens the screen
    SpriteRenderer* buttonImage = nullptr;  // fades out as it shrinks
    Label* text = nullptr;
    GameObject* canvas = nullptr;          // all the notice draws; off screen while not on a menu
    SpriteRenderer* gradient = nullptr;    // the shaded backdrop
    std::vector<ScreenName> shownOn;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;

    void CommunityButton();
    // Stops the show and destroys the notice now.
    void Destroy();

    // The caption for `count` new levels.
    static std::string Caption(int count);

private:
    bool OnMenuScreen() const;
    Routine Show();

    float gradientAlpha_ = 1;
};

}  // namespace pb
