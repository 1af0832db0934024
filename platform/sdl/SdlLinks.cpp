/*
 * Passes the address to SDL and, when that fails, logs SDL's reason and returns false.
 */
#include "platform/sdl/SdlLinks.h"

#include <SDL.h>

#include "platform/Log.h"

namespace pb {

bool SdlLinks::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Error(std::string("The link could not be opened: ") + SDL_GetError());
    return false;
}

}  // namespace pb
