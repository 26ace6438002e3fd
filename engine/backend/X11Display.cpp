#include "engine/backend/SdlWindow.h"

// Kept apart from the window's code: X11's headers define names (None, Bool, Status) that clash.
#if !defined(__EMSCRIPTEN__)
#include <SDL_syswm.h>
#endif

namespace zen {

bool displayWithoutDirectRendering(SDL_Window* window) {
#if defined(__EMSCRIPTEN__) || !defined(SDL_VIDEO_DRIVER_X11)
    (void)window;
    return false;
#else
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return false;
    int opcode = 0, event = 0, error = 0;
    for (const char* gpu : {"DRI3", "DRI2", "XFree86-DRI", "NV-GLX"})
        if (XQueryExtension(info.info.x11.display, gpu, &opcode, &event, &error)) return false;
    return true;
#endif
}

}  // namespace zen
