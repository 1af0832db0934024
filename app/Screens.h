// Every screen the program can open, registered by name with Screens::Register. Each screen's
// layout lives in its own file (ScreenShowcase.cpp, ...) with a Register...Screen function
// that RegisterScreens calls.
#pragma once

namespace pb {

// The screen the program opens first.
inline constexpr const char* kFirstScreen = "Splash";

void RegisterScreens();

void RegisterShowcaseScreen();
void RegisterShowcaseDialogScreen();
void RegisterSplashScreen();
void RegisterLevelsScreen();
void RegisterGameplayScreen();

}  // namespace pb
