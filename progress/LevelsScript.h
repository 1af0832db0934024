// The paging of the level map ("02 Levels"): the catalogue's levels as boxes on pages of
// BOXES_PER_PAGE, numberOfWorlds pages side by side on one strip. Dragging moves the strip with
// the finger; letting go after more than swipeThreshold turns the page that way, anything less
// snaps it back. The arrow keys and the page buttons turn pages too. When the map opens after a
// win on a later page, it turns to that page by itself.
//
// The drag and the page turn move the same object: the strip carries this script (`tables`).
#pragma once

#include <vector>

#include "engine/Behaviour.h"

namespace pb {

class Label;
class SpriteRenderer;

class LevelsScript : public Component<LevelsScript> {
public:
    static constexpr int BOXES_PER_PAGE = 25;
    static constexpr float PAGE_WIDTH = 640;  // on a phone in portrait; wider screens get more
    static constexpr float PAGE_TIME = 0.5f;
    static constexpr float SNAP_TIME = 0.25f;
    static constexpr double SWIPE_END_WAIT = 0.25;
    static constexpr double START_WAIT = 0.1;
    // A press that has moved this far is a swipe: the box under it does not open.
    static constexpr float SWIPE_START = 10;
    // How far the strip can be pulled past the first and the last page.
    static constexpr float PULL_PAST_FIRST = 50;
    static constexpr float PULL_PAST_LAST = 100;
    static constexpr float FINGER_DEPTH = 10;

    // The strip's resting x: 0 on the first page, each further page stepSize lower.
    static float targetX;
    static bool isSwiping;

    GameObject* tables = nullptr;  // set with the screen: the strip, which carries this script
    Vec3 tablesStartingPosition;
    Vec3 startingPoint, endPoint;
    Vec3 deltaPoint;
    float stepSize = PAGE_WIDTH;
    float swipeThreshold = 50;
    int numberOfWorlds = 4;

    // --- set with the screen ---
    std::vector<GameObject*> pages;  // laid side by side, stepSize apart, when the map starts
    std::vector<SpriteRenderer*> pageMarkers;  // one a page; the current one lights up
    Label* pageCaption = nullptr;  // the numbers of the current page's levels
    GameObject* previousPage = nullptr;  // shown while there is a page that way
    GameObject* nextPage = nullptr;

    void MoveRight(int times);
    void MoveRight();
    void MoveLeft();
    // Leaves the map: the current level back to the first, then the screen manager's back action.
    void Back();
    void TogglechallengeMode();
    int CurrentPage() const;
    // The page width for a screen of that many pixels: 640 on a phone in portrait, up to twice
    // that on a screen wider than it is high.
    static float StepSizeFor(float screenWidth, float screenHeight);

    void Start() override;
    void Update() override;

private:
    float LastPageX() const { return -stepSize * float(numberOfWorlds - 1); }
    Vec3 FingerWorldPoint() const;
    void TurnTo(float time);
    void ShowPage();
    Routine PageToLastWin(int times);
    Routine EndSwipe();
};

}  // namespace pb
