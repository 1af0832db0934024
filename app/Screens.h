// Every screen the program can open: the name of each (from layout/ScreenNames.h) and the layout
// function that creates its objects, one per file (ScreenShowcase.cpp, ...). RegisterScreens
// registers them all with Screens::Register, and gives the keyboard's focus its ring.
#pragma once

#include <span>

#include "layout/ScreenNames.h"

namespace pb {

// The screen the program opens first.
inline constexpr ScreenName FIRST_SCREEN = ScreenNames::SPLASH;

struct GameScreen {
    ScreenName name;
    void (*layout)();
};

// The screens this build has.
std::span<const GameScreen> GameScreens();
void RegisterScreens();

void ShowcaseLayout();
void ShowcaseDialogLayout();
void SplashLayout();
void LevelsLayout();
void CommunityLevelsLayout();
void GameplayLayout();
void LevelEditorLayout();
void StartScreenLayout();
void LevelMapLayout();
void SemiGameplayLayout();

}  // namespace pb
