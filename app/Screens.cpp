#include "app/Screens.h"

namespace pb {

void RegisterScreens() {
    RegisterShowcaseScreen();
    RegisterShowcaseDialogScreen();
}

}  // namespace pb
