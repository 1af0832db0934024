/*
 * Recognises editor screens by substring, so "07 Level Editor" and "07 Level Editor New" both
 * match.
 */
#include "layout/ScreenNames.h"

#include "engine/Engine.h"

namespace pb {

bool IsEditorScreen(std::string_view name) { return name.find("Level Editor") != std::string_view::npos; }

bool OnEditorScreen() { return IsEditorScreen(Engine::Current().CurrentScreen()); }

}  // namespace pb
