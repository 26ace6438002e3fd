// The desktop (and later Android) window: a resizable high-DPI SDL window with its renderer
// (accelerated with vsync when available, software otherwise; a GL whose driver rasterises in
// software, such as Mesa's llvmpipe, gives way to the software renderer, where our own rasteriser
// draws and only what changed is sent to the window), pumping SDL events into zen::Input. Sizes are reported
// in pixels; displayScale() is pixels per screen point.
//
//   zen::SdlWindow::Options opt;                 // "Zentavo", 1280x720, windowed
//   auto window = zen::SdlWindow::open(opt, &error);
//   zen::SdlRenderer renderer(window->renderer(), "content");
//   while (!window->quitRequested()) {
//       window->pumpEvents(input);               // then input.beginFrame(), run the frame
//       renderer.draw(list);                     // list sized window->pixelWidth() x pixelHeight()
//       window->present();
//   }
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/SdlInputTranslator.h"
#include "engine/input/Input.h"

namespace zen {

// Whether a real window can be opened here: false (with the reason) when SDL video cannot start
// or the only driver is one that shows nothing ("dummy", "offscreen").
// On success video stays started, and the next SdlWindow::open() opens on that same connection
// (releaseWindowProbe() gives it up when no window follows).
bool canOpenWindow(std::string* reason = nullptr);
void releaseWindowProbe();

// The GL driver's name when it rasterises on the CPU (Mesa's llvmpipe, softpipe and swrast,
// SwiftShader), read from the renderer's context; "" for a GPU or a renderer that is not GL.
std::string cpuGlDriver(SDL_Renderer* renderer);
// True where the window's display offers no GPU to GL before any GL is loaded: an X server with
// neither direct rendering (DRI2, DRI3) nor NVIDIA's own GLX, as Xvfb, where Mesa can only draw
// on the CPU and loading it costs the start some 50 ms. False where unknown.
bool displayWithoutDirectRendering(SDL_Window* window);

// Shows boxes of a GL window's back buffer without a swap (GLX_MESA_copy_sub_buffer), so the
// back buffer itself keeps the frame between presents. Empty where the window's GL is not GLX or
// lacks the call. Boxes are in window pixels, y down.
struct SubBufferCopy {
    void (*copy)(void* display, unsigned long drawable, int x, int y, int width, int height) = nullptr;
    void* display = nullptr;
    unsigned long drawable = 0;
    explicit operator bool() const { return copy != nullptr; }
    void show(const SDL_Rect& box, int windowHeight) const {
        copy(display, drawable, box.x, windowHeight - box.y - box.h, box.w, box.h);
    }
};
SubBufferCopy glSubBufferCopy(SDL_Window* window, SDL_Renderer* renderer);

// Which renderer a window draws with.
enum class RendererChoice {
    Automatic,    // the accelerated one, unless its GL driver rasterises in software
    Accelerated,  // the accelerated one whenever there is one
    Software,     // SDL's software renderer (our rasteriser draws into the window's surface)
};

class SdlWindow {
  public:
    struct Options {
        std::string title = "Zentavo";
        int width = 1280, height = 720;  // screen points
        bool fullscreen = false;         // desktop fullscreen
        bool vsync = true;
        RendererChoice renderer = RendererChoice::Automatic;
    };

    static std::unique_ptr<SdlWindow> open(const Options& options, std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles all pending events; input events go to `input`. Returns false once quit is requested.
    bool pumpEvents(Input& input);
    void present() { SDL_RenderPresent(renderer_); }

    // Set by closing the window (or the OS ending the app); the loop reads it and the game
    // raises its quitting notification before it exits.
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    // True once after the renderer lost its textures (some GPU drivers, Android): clear the caches.
    bool takeDeviceReset();
    // True once after the window's contents were lost (uncovered, shown again): draw again.
    bool takeExposed();

    int pixelWidth() const { return pixelW_; }
    int pixelHeight() const { return pixelH_; }
    float displayScale() const { return scale_; }
    bool accelerated() const { return accelerated_; }
    bool fullscreen() const;
    void setFullscreen(bool on);

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    SdlWindow() = default;
    void updateSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SdlInputTranslator translator_;
    int pixelW_ = 0, pixelH_ = 0;
    float scale_ = 1;
    bool quit_ = false;
    bool deviceReset_ = false;
    bool exposed_ = false;
    bool accelerated_ = false;
};

}  // namespace zen
