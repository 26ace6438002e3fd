#include "engine/backend/SdlWindow.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace zen {

namespace {
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

std::string cpuGlDriver(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    (void)renderer;
    return "";  // WebGL names no driver, and the canvas is best drawn by it
#else
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return "";
    std::string driver(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (driver.find(cpu) != std::string::npos) return driver;
    return "";
#endif
}

namespace {
bool startVideo(std::string* error) {
    // Input synthesises the mouse from the first finger (and back) itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        setError(error, std::string("cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    return true;
}
}  // namespace

namespace {
// Video started by a successful canOpenWindow(), kept for the window to open on: closing the
// display's only connection makes an X server without -noreset (xvfb-run's) reset, and a
// connection made during the reset is refused ("x11 not available").
bool probeHeld = false;
}  // namespace

bool canOpenWindow(std::string* reason) {
    if (probeHeld) return true;
    if (!startVideo(reason)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    bool ok = true;
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) {
        setError(reason, std::string("the video driver \"") + (driver ? driver : "") + "\" shows no window");
        ok = false;
    } else if (SDL_GetNumVideoDisplays() < 1) {
        setError(reason, "no display found");
        ok = false;
    }
    if (ok)
        probeHeld = true;
    else
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return ok;
}

void releaseWindowProbe() {
    if (!probeHeld) return;
    probeHeld = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& o, std::string* error) {
    if (probeHeld)
        probeHeld = false;  // the probe's start of video is this window's now
    else if (!startVideo(error))
        return nullptr;
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = o.width > 0 ? o.width : 1280, height = o.height > 0 ? o.height : 720;
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, flags);
    if (!w->window_) {
        setError(error, std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // A software renderer's window surface: on X11 SDL would show it through a GL texture uploaded
    // whole at every present, where the X server's shared memory takes only the changed
    // rectangles. (Elsewhere the texture may be the only way.) The environment's
    // SDL_FRAMEBUFFER_ACCELERATION still wins; a GL renderer has no window surface.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A display without a GPU skips GL altogether: the same choice as below, without loading it.
    const bool noGpu = o.renderer == RendererChoice::Automatic && displayWithoutDirectRendering(w->window_);
    if (noGpu) {
        Log::info(
            "the display offers GL no GPU: drawing with our own rasteriser instead (--renderer gl keeps GL)");
    }
    if (o.renderer != RendererChoice::Software && !noGpu) {
        Uint32 rf = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, rf);
    }
    // A GL drawn by the CPU pays its triangles, a copy of the whole window and the present every
    // frame; our rasteriser on the window's surface draws and sends only what changed.
    std::string cpuGl =
        w->renderer_ && o.renderer == RendererChoice::Automatic ? cpuGlDriver(w->renderer_) : "";
    if (!cpuGl.empty()) {
        SDL_DestroyRenderer(w->renderer_);
        w->renderer_ = nullptr;
        Log::info("the GL driver \"" + cpuGl +
                  "\" draws on the CPU: drawing with our own rasteriser instead (--renderer gl keeps GL)");
    }
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        setError(error, std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;  // the destructor closes the window
    }
    SDL_RendererInfo info;
    w->accelerated_ =
        SDL_GetRendererInfo(w->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
    Log::info(std::string("drawing with SDL's ") + info.name + " renderer" +
              (w->accelerated_ ? "" : " and our own rasteriser"));
    w->updateSize();
    return w;
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void SdlWindow::updateSize() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    if (pw <= 0 || ph <= 0) SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    pixelW_ = pw;
    pixelH_ = ph;
    scale_ = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    translator_.setSize(ww, wh, pw, ph);
}

bool SdlWindow::takeExposed() {
    bool r = exposed_;
    exposed_ = false;
    return r;
}

bool SdlWindow::takeDeviceReset() {
    bool r = deviceReset_;
    deviceReset_ = false;
    return r;
}

bool SdlWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::setFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    updateSize();
}

bool SdlWindow::pumpEvents(Input& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED ||
                    e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                    updateSize();
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                           e.window.event == SDL_WINDOWEVENT_SHOWN ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    exposed_ = true;
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // The desktop's way of sending the app to the background.
                    translator_.cancelAll(input);
                    Platform::pause();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    translator_.cancelAll(input);
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    quit_ = true;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                translator_.cancelAll(input);
                Platform::pause();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                deviceReset_ = true;
                break;
            default:
                translator_.translate(e, input);
                break;
        }
    }
    return !quit_;
}

}  // namespace zen
