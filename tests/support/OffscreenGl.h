// An accelerated SDL renderer without a display: Mesa's EGL through SDL's offscreen video (or the
// display's GL where DISPLAY is set). `renderer` stays null where there is no GL; tests skip then.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

namespace zentest {

struct OffscreenGl {
    OffscreenGl(int width, int height);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // The target's pixels as RGBA rows.
    std::vector<uint8_t> read() const;

    int width, height;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string why;  // why there is no renderer
    bool video = false;
};

}  // namespace zentest
