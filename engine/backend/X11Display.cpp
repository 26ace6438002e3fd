/*
 * Asks the X server and GLX what a window's display can do: whether it lists an extension for
 * direct rendering, and whether part of the back buffer can be copied to the window. Both
 * functions take the native handles from SDL and, for a build or video driver without X11, give a
 * neutral answer: false, or a default-constructed SubBufferCopy.
 */
#include "engine/backend/SdlWindow.h"

// Kept apart from the window's code: X11's headers define names (None, Bool, Status) that clash.
#if !defined(__EMSCRIPTEN__)
#include <SDL_syswm.h>
#endif

#include <cstring>

namespace zen {

bool displayWithoutDirectRendering(SDL_Window* window) {
#if defined(__EMSCRIPTEN__) || !defined(SDL_VIDEO_DRIVER_X11)
    (void)window;
    return false;
#else
    SDL_SysWMinfo info;
    // SDL reads this version to learn the layout of the struct it fills, so it must be set before
    // the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return false;
    int opcode = 0, event = 0, error = 0;
    // One extension found is enough for false; true means the server lists none of these names.
    for (const char* gpu : {"DRI3", "DRI2", "XFree86-DRI", "NV-GLX"})
        if (XQueryExtension(info.info.x11.display, gpu, &opcode, &event, &error)) return false;
    return true;
#endif
}

SubBufferCopy glSubBufferCopy(SDL_Window* window, SDL_Renderer* renderer) {
    SubBufferCopy out;
#if defined(__EMSCRIPTEN__) || !defined(SDL_VIDEO_DRIVER_X11)
    (void)window;
    (void)renderer;
#else
    SDL_RendererInfo r;
    if (!window || !renderer || SDL_GetRendererInfo(renderer, &r) != 0 || std::strcmp(r.name, "opengl") != 0)
        return out;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return out;
    // GLX hands out a pointer for any name it might know: only the server's and the context's word counts.
    using CurrentContext = void* (*)();
    using Extensions = const char* (*)(Display*, int);
    auto current = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    // A null current context means GLX is not driving this thread's drawing, so its extension list
    // would say nothing useful.
    if (!current || !current() || !extensions) return out;
    Display* display = info.info.x11.display;
    const char* names = extensions(display, DefaultScreen(display));
    const char* wanted = "GLX_MESA_copy_sub_buffer";
    bool offered = false;
    // Matches whole names only: in "GLX_MESA_copy_sub_buffer_x" the next character is '_', so it
    // does not count. A null list skips the loop.
    for (const char* at = names; at && (at = std::strstr(at, wanted)) != nullptr; at += std::strlen(wanted)) {
        const char end = at[std::strlen(wanted)];
        if ((at == names || at[-1] == ' ') && (end == ' ' || end == '\0')) offered = true;
    }
    if (!offered) return out;
    out.copy = reinterpret_cast<decltype(out.copy)>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    out.display = display;
    out.drawable = info.info.x11.window;
#endif
    return out;
}

}  // namespace zen
