// The game on a device: one window with its renderer, the sound device, the platform's services
// and the paced frame loop (Game Loop pattern). The runtime runs at its fixed time step from real
// time with an accumulator; input is pumped once per turn of the loop, before that turn's steps;
// a turn whose steps moved nothing on screen draws nothing, so the window keeps its picture.
//
// Host itself is the same on every platform. What a platform port provides is one file beside
// DesktopHost.cpp (the browser's is WebHost.cpp) defining the three functions at the end:
//   - installPlatformServices(): links, the data folder and the online web requests of the
//     device (Platform::setServices, harnessHooks().onlineWebRequests);
//   - prepareHost(): what must be set first, before the project loads and SDL starts (the log
//     through Host::useLog, the allocator, video hints);
//   - runHost(): installs the web requests unless offline, opens a Host, calls frame() whenever the platform
//   wants a frame (the desktop:
//     a loop that sleeps for idleSeconds() after a turn that drew nothing; the browser: its
//     animation frame), then closes it.
// The window (SdlWindow), drawing (SdlRenderer), sound (MixerAudioDevice) and input translation
// (SdlInputTranslator) are SDL's and shared by every port.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/SdlWindow.h"
#include "engine/backend/TextureCache.h"
#include "engine/render/DrawList.h"

namespace zen {

class SdlWindow;
class SdlRenderer;

struct HostOptions {
    int width = 1280, height = 720;  // screen points; ignored where the platform sizes the window
    bool fullscreen = false;
    RendererChoice renderer = RendererChoice::Automatic;
    bool offline = false;  // no web requests, the network reads as unreachable
    bool verbose = false;  // echo every log line, not only warnings and errors
    std::string contentRoot = "content";
    std::string dataDir;  // "" = the platform's data folder
    std::string logPrefix = "zentavo play: ";
    int scene = 0;  // build index of the first scene
    uint64_t seed = 0;
    // A screenshot of the window after this many steps ends the run (tests, measurements).
    std::optional<long> shotSteps;
    std::string shotPath;
    // Called with the first log line of a first scene that did not load (its reasons follow).
    std::function<void(size_t firstLine)> sceneLoadFailed;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

class Host {
  public:
    // Behind one turn of real time the game catches up with at most this many steps; time beyond
    // that is dropped (a stall must not turn into ever more steps per turn).
    static constexpr int kMaxStepsPerFrame = 4;

    // The log as a long run wants it: the terminal shows what needs attention.
    static void useLog(const HostOptions& options);
    // The first scene's pictures read and rasterised on worker threads, for open(): a port that
    // starts its display first makes them meanwhile (open() starts them itself otherwise).
    static TextureCache::Prefetch preparePictures(const HostOptions& options);
    // Opens the window and sound, then loads the first scene. Null with `error`
    // (nothing to say when sceneLoadFailed has said it).
    static std::unique_ptr<Host> open(const HostOptions& options, std::string& error,
                                      TextureCache::Prefetch pictures = {});
    // Raises the quitting notification (the game saves) if nobody did, then closes the devices.
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // One turn: events, the steps that are due, a frame drawn if the screen changed. False once
    // the game has ended (window closed, the game quit, the screenshot taken).
    bool frame();
    // Whether the last turn put a new frame on screen.
    bool drew() const { return drew_; }
    // Real time until the next step is due.
    double idleSeconds() const;
    // The window and screen were resized by the platform (a browser's canvas): read them again.
    void resized();
    int exitCode() const { return exitCode_; }
    const std::string& error() const { return error_; }  // why exitCode() is not 0
    long steps() const { return steps_; }
    // The median time of the last 256 turns that drew: steps and drawing, before the present.
    double medianDrawnTurnSeconds() const;
    SdlWindow& window() { return *window_; }

  private:
    Host() = default;
    void finishShot();

    HostOptions options_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    TextureCache::Prefetch prefetch_;  // its workers, done once the first scene's pictures are
    DrawList list_;
    ShownFrame shown_;
    double dt_ = 0, behind_ = 0, ticksPerSecond_ = 1;
    uint64_t last_ = 0;
    long steps_ = 0;
    bool loaded_ = false, presented_ = false, drew_ = false, ended_ = false, sizeChanged_ = false;
    int exitCode_ = 0;
    std::string error_;
    std::array<float, 256> drawnTurns_{};
    size_t drawnCount_ = 0;
};

// Per platform (DesktopHost.cpp, WebHost.cpp).
void installPlatformServices();
void prepareHost(const HostOptions& options);
// The exit code; what went wrong, for the person who started it, in `error`.
int runHost(const HostOptions& options, std::string& error);

}  // namespace zen
