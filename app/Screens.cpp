#include "app/Screens.h"

namespace pb {

void RegisterScreens() {
    RegisterShowcaseScreen();
    RegisterShowcaseDialogScreen();
    RegisterSplashScreen();
    RegisterLevelsScreen();
    RegisterGameplayScreen();
}

}  // namespace pb
