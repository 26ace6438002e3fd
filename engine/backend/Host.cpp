#include "engine/backend/Host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/backend/MixerAudioDevice.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/PendingWrites.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/ScenePictures.h"

namespace zen {

namespace {

// The back buffer as the player sees it, read before it is presented.
bool saveWindowPixels(SDL_Renderer* renderer, int width, int height, const std::string& path,
                      std::string& error) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (!ok) error = std::string("cannot read the window's pixels: ") + SDL_GetError();
    if (ok) {
        // A window has no transparency; some drivers leave alpha undefined.
        for (int y = 0; y < s->h; ++y) {
            auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
            for (int x = 0; x < s->w; ++x) row[x * 4 + 3] = 255;
        }
        ok = IMG_SavePNG(s, path.c_str()) == 0;
        if (!ok) error = "cannot write \"" + path + "\": " + IMG_GetError();
    }
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

void Host::useLog(const HostOptions& o) {
    // The terminal shows what needs attention; every line still goes to the log, which keeps the
    // recent ones only (a child may play for hours).
    Log::setEchoLevel(o.verbose ? LogLevel::Info : LogLevel::Warning);
    Log::setEchoPrefix(o.logPrefix);
    Log::keepRecent(Log::kLongRunLines);
    EventLog::keepRecent(EventLog::kLongRunEvents);
}

TextureCache::Prefetch Host::preparePictures(const HostOptions& o) {
    // At the size asked for: the window's true size may still differ.
    Screen::set(o.width, o.height);
    return TextureCache::prefetch(o.contentRoot, scenePictures(o.scene));
}

std::unique_ptr<Host> Host::open(const HostOptions& o, std::string& error, TextureCache::Prefetch pictures) {
    Platform::setPersistentDataPath(o.dataDir);
    // Made now, while the terminal still shows warnings: a folder that cannot be made is one
    // line there, and the game goes on without saving.
    Platform::persistentDataPath();
    Platform::setSystemLinkOpener(true);
    if (o.offline) Platform::setInternetReachability(NetworkReachability::NotReachable);
    Random::initState(o.seed);

    std::unique_ptr<Host> h(new Host());
    h->options_ = o;
    // The first scene's pictures are read and rasterised on worker threads while the window,
    // its renderer and the sound device start.
    if (pictures.size() == 0) pictures = preparePictures(o);
    SdlWindow::Options wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.renderer = o.renderer;
    h->window_ = SdlWindow::open(wo, &error);
    if (!h->window_) return nullptr;
    h->renderer_ = std::make_unique<SdlRenderer>(h->window_->renderer(), o.contentRoot);
    h->renderer_->setSoftwareWindow(h->window_->sdlWindow());
    // A GL drawn on the CPU (kept when asked for) pays every pixel it copies or swaps: its back
    // buffer keeps the frame and only what changed is shown. A GPU keeps swapping, paced by vsync.
    if (h->renderer_->keepFrameInBackBuffer(h->window_->sdlWindow()))
        Log::info("the GL driver \"" + cpuGlDriver(h->window_->renderer()) +
                  "\" keeps the frame in the back buffer and shows only what changed");
    h->renderer_->textures().adopt(std::move(pictures));
    h->prefetch_ = std::move(pictures);
    // The sound device opens on a worker where the platform allows; the first frame does not wait.
    startAudio(o.contentRoot);

    Runtime& rt = Runtime::get();
    Screen::set(h->window_->pixelWidth(), h->window_->pixelHeight(), h->window_->displayScale());
    // The load's reasons are said once, as `shot` says them, not echoed as they are logged.
    const size_t firstLine = Log::lines().size();
    Log::setEcho(false);
    const bool loaded = rt.loadSceneNow(o.scene);
    Log::setEcho(true);
    if (!loaded) {
        if (o.sceneLoadFailed) o.sceneLoadFailed(firstLine);
        return nullptr;
    }
    h->loaded_ = true;
    h->dt_ = rt.fixedDeltaTime;
    h->ticksPerSecond_ = static_cast<double>(SDL_GetPerformanceFrequency());
    h->last_ = SDL_GetPerformanceCounter();
    h->behind_ = h->dt_;  // the first frame runs one step, so every start() ran before it
    return h;
}

double Host::medianDrawnTurnSeconds() const {
    const size_t n = std::min(drawnCount_, drawnTurns_.size());
    if (n == 0) return 0;
    std::array<float, 256> sorted = drawnTurns_;
    std::nth_element(sorted.begin(), sorted.begin() + n / 2, sorted.begin() + n);
    return sorted[n / 2];
}

Host::~Host() {
    if (drawnCount_ > 0) {
        const SdlRenderer& r = *renderer_;
        const uint64_t partial = r.partialFrames() + r.unchangedFrames(), all = partial + r.fullFrames();
        const double window = static_cast<double>(window_->pixelWidth()) * window_->pixelHeight();
        Log::info("frames drawn: " + std::to_string(drawnCount_) + ", the recent ones " +
                  std::to_string(medianDrawnTurnSeconds() * 1000) +
                  " ms each (median, steps and drawing before the present); " + std::to_string(partial) +
                  " of " + std::to_string(all) + " drawn only where they changed, " +
                  std::to_string(all && window > 0 ? static_cast<int>(std::lround(
                                                         100.0 * static_cast<double>(r.redrawnPixels()) /
                                                         (static_cast<double>(all) * window)))
                                                   : 0) +
                  " % of the window per frame");
    }
    // Closing the window ends the app the way the game's own quit does: the quitting
    // notification first (the game saves), then the device goes.
    if (loaded_) Platform::quit();
    PendingWrites::waitForPending();  // what the game saved as it quit is on disk before the app ends
    renderer_.reset();
    shutdownAudio();
    window_.reset();
}

void Host::resized() {
    sizeChanged_ = true;
}

double Host::idleSeconds() const {
    double since = static_cast<double>(SDL_GetPerformanceCounter() - last_) / ticksPerSecond_;
    return std::max(0.0, dt_ - behind_ - since);
}

bool Host::frame() {
    drew_ = false;
    if (ended_) return false;
    const uint64_t turnStarted = SDL_GetPerformanceCounter();
    finishAudioStart();
    Runtime& rt = Runtime::get();
    if (!window_->pumpEvents(rt.input()) || Platform::quitRequested()) {
        ended_ = true;
        return false;
    }
    SdlWindow& w = *window_;
    bool resized = sizeChanged_ || w.pixelWidth() != Screen::width() || w.pixelHeight() != Screen::height() ||
                   w.displayScale() != Screen::displayScale();
    sizeChanged_ = false;
    if (resized) Screen::set(w.pixelWidth(), w.pixelHeight(), w.displayScale());
    if (w.takeDeviceReset()) {
        renderer_->textures().clear();
        shown_.forget();
        renderer_->forgetShown();
    }
    if (resized || w.takeExposed()) {
        shown_.forget();
        renderer_->forgetShown();  // the window needs all of the next frame
    }

    uint64_t now = SDL_GetPerformanceCounter();
    behind_ = std::min(behind_ + static_cast<double>(now - last_) / ticksPerSecond_, kMaxStepsPerFrame * dt_);
    last_ = now;
    const std::optional<long>& shotSteps = options_.shotSteps;
    int ran = 0;
    while (behind_ >= dt_ && ran < kMaxStepsPerFrame && !Platform::quitRequested()) {
        if (shotSteps && steps_ >= *shotSteps) break;
        rt.step();
        behind_ -= dt_;
        ++ran;
        ++steps_;
    }
    if (Platform::quitRequested()) {
        ended_ = true;
        return false;
    }
    const bool shotDue = shotSteps && steps_ >= *shotSteps;
    // Nothing changed: the window keeps the picture it has until the next step.
    if (ran == 0 && !resized && presented_ && !shotDue) return true;
    RenderSystem::get().build(list_);
    if (presented_ && !shotDue && shown_.sameAs(list_)) return true;  // the steps moved nothing on screen

    renderer_->draw(list_);
    // What a drawn turn costs before its present (which waits for the display where it syncs).
    drawnTurns_[drawnCount_++ % drawnTurns_.size()] =
        static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - turnStarted) / ticksPerSecond_);
    if (shotDue) {
        finishShot();
        return false;
    }
    renderer_->present();
    shown_.remember(list_);
    drew_ = true;
    if (!presented_) {
        presented_ = true;
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                        options_.started)
                      .count();
        Log::info("first frame on screen after " + std::to_string(ms) + " ms");
    }
    return true;
}

void Host::finishShot() {
    std::string error;
    if (!saveWindowPixels(window_->renderer(), window_->pixelWidth(), window_->pixelHeight(),
                          options_.shotPath, error)) {
        error_ = error;
        exitCode_ = 1;
    }
    Platform::quit();
    ended_ = true;
}

}  // namespace zen
