#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

namespace pb {

std::optional<std::string> SdlClipboard::GetText() {
    if (!SDL_HasClipboardText()) return std::nullopt;
    // SDL hands out a copy that the caller frees, an empty one on failure.
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string out = text;
    SDL_free(text);
    if (out.empty()) return std::nullopt;
    return out;
}

bool SdlClipboard::SetText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

}  // namespace pb
