/*
 * Copies the folder SDL gives into a string and then frees SDL's own buffer.
 */
#include "app/DefaultDataDir.h"

#include <SDL.h>

namespace quibb {

std::string DefaultDataDir(std::string& why) {
    char* path = SDL_GetPrefPath("Zorvik", "Quibb");
    if (!path) {
        why = SDL_GetError();
        return {};
    }
    std::string result(path);
    SDL_free(path);
    return result;
}

}  // namespace quibb
