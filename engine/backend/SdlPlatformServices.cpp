/*
 * Registers two SDL-backed callbacks with Platform, for opening links and finding the data folder;
 * on failure each passes SDL's error text back through its error argument.
 */
#include "engine/backend/SdlPlatformServices.h"

#include <SDL.h>

#include "engine/platform/Platform.h"

namespace zen {

void installSdlPlatformServices() {
    Platform::Services s;
    s.openLink = [](const std::string& url, std::string& error) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        error = SDL_GetError();
        return false;
    };
    // Made by SDL with mode 0700 (each missing folder on the way too).
    s.dataFolder = [](std::string& error) -> std::optional<std::string> {
        char* path = SDL_GetPrefPath("", "zentavo");
        if (!path) {
            error = SDL_GetError();
            return std::nullopt;
        }
        std::string dir = path;
        // SDL allocated the path, so SDL_free releases it, after the copy into dir.
        SDL_free(path);
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir;
    };
    Platform::setServices(std::move(s));
}

}  // namespace zen
