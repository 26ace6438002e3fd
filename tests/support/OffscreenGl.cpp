/*
 * Sets up a hidden window with an accelerated SDL renderer and reads its pixels back. A failed
 * step leaves renderer null and the reason in `why`, so callers check that before drawing or
 * calling read.
 */
#include "tests/support/OffscreenGl.h"

#include <cstdlib>

namespace zentest {

OffscreenGl::OffscreenGl(int w, int h) : width(w), height(h) {
    const char* was = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // Copied, since setting the hint below can free the string SDL returned.
    std::string hint = was ? was : "";
    if (!std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // The driver is chosen during init, so the earlier hint can return at once.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, hint.empty() ? nullptr : hint.c_str());
    if (!video) {
        why = std::string("no video: ") + SDL_GetError();
        return;
    }
    window = SDL_CreateWindow("offscreen GL", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    if (renderer && (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED))) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!renderer) why = std::string("no accelerated renderer: ") + SDL_GetError();
}

OffscreenGl::~OffscreenGl() {
    // Reverse order of creation; the checks cover a constructor that stopped halfway.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Rows are packed at width * 4 bytes; a failed read gives an empty vector.
std::vector<uint8_t> OffscreenGl::read() const {
    std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), width * 4) != 0)
        px.clear();
    return px;
}

}  // namespace zentest
