#include "app/Screens.h"

namespace pb {

void RegisterScreens() {
    RegisterShowcaseScreen();
}

}  // namespace pb
