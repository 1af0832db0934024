#include "app/Screens.h"

#include "assets/SpriteNames.h"
#include "engine/KeyboardFocus.h"
#include "engine/Screens.h"
#include "layout/LayoutElements.h"

namespace pb {

std::span<const GameScreen> GameScreens() {
    static constexpr GameScreen SCREENS[] = {
        {ScreenNames::SHOWCASE, ShowcaseLayout},
        {ScreenNames::SHOWCASE_DIALOG, ShowcaseDialogLayout},
        {ScreenNames::SPLASH, SplashLayout},
        {ScreenNames::LEVELS, LevelsLayout},
        {ScreenNames::COMMUNITY_LEVELS, CommunityLevelsLayout},
        {ScreenNames::GAMEPLAY, GameplayLayout},
        // One editor for both names: the earlier flow's screen is the same editor.
        {ScreenNames::LEVEL_EDITOR_NEW, LevelEditorLayout},
        {ScreenNames::LEVEL_EDITOR, LevelEditorLayout},
        {ScreenNames::START_SCREEN, StartScreenLayout},
        {ScreenNames::LEVEL_MAP, LevelMapLayout},
        {ScreenNames::SEMI_GAMEPLAY, SemiGameplayLayout},
    };
    return SCREENS;
}

void RegisterScreens() {
    for (const GameScreen& screen : GameScreens()) Screens::Register(screen.name, screen.layout);
    // The keyboard's ring round the focused button, in the game's warm gold.
    KeyboardFocus::ringSprite = sprites::FOCUS_RING;
    KeyboardFocus::ringColor = layout::GOLD;
}

}  // namespace pb
