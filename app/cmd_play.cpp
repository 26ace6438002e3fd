// `zentavo play` (also `zentavo` alone): the game in a window. The runtime runs at its fixed time
// step from real time with an accumulator (Game Loop pattern); input is pumped once per displayed
// frame, before the steps of that frame.
#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "app/Command.h"
#include "app/GameSetup.h"
#include "app/Messages.h"
#include "engine/backend/CurlWebRequests.h"
#include "engine/backend/MixerAudioDevice.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"

namespace {

using Clock = std::chrono::steady_clock;

struct PlayArgs {
    bool fullscreen = false, offline = false, verbose = false;
    std::string size = "1280x720", dataDir, scene = "0", content, seed;
    std::vector<std::string> screenshot;  // hidden: SECONDS FILE.png
};

// Behind one frame of real time the game catches up with at most this many steps; time beyond
// that is dropped (a stall must not turn into ever more steps per frame).
constexpr int kMaxStepsPerFrame = 4;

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

int play(const PlayArgs& a) {
    // Pictures' pixel buffers (a megabyte and up) come from and go back to the system, so the
    // pictures of scenes left behind do not stay resident after the texture cache drops them.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    const Clock::time_point started = Clock::now();
    // The terminal shows what needs attention; every line still goes to the log, which keeps the
    // recent ones only (a child may play for hours).
    zen::Log::setEchoLevel(a.verbose ? zen::LogLevel::Info : zen::LogLevel::Warning);
    zen::Log::setEchoPrefix("zentavo play: ");
    zen::Log::keepRecent(zen::Log::kLongRunLines);
    zen::EventLog::keepRecent(zen::EventLog::kLongRunEvents);
    int width = 0, height = 0;
    std::string error;
    auto fail = [](int code, const std::string& text) {
        app::say("play", text);
        return code;
    };
    if (int bad = app::parseSize(a.size, width, height, error)) return fail(bad, error);
    uint64_t seed = static_cast<uint64_t>(Clock::now().time_since_epoch().count());
    if (!a.seed.empty() && !app::parseSeed(a.seed, seed, error)) return fail(2, error);
    std::optional<long> shotSteps;
    if (!a.screenshot.empty()) {
        double s = -1;
        try {
            s = std::stod(a.screenshot[0]);
        } catch (...) {
        }
        if (!(s >= 0 && s < 1e6) || !app::hasPngExtension(a.screenshot[1]))
            return fail(2, "--screenshot-after takes SECONDS (0 or more) and FILE.png");
        shotSteps = static_cast<long>(std::ceil(s / zen::Runtime::get().fixedDeltaTime - 1e-6));
    }

    // What the command line asks for is checked before the display: a wrong scene name is the
    // first thing to hear about.
    std::string root = app::contentRootFor(a.content);
    if (!app::loadProject(root, error)) return fail(1, "cannot load the project: " + error);
    int scene = app::resolveScene(a.scene, error);
    if (scene < 0) return fail(1, error);

    // Without a runtime directory no Wayland compositor can be reached, and probing for one
    // only prints libwayland's complaint; SDL_VIDEODRIVER in the environment still wins.
    if (!std::getenv("XDG_RUNTIME_DIR")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    std::string why;
    if (!zen::canOpenWindow(&why))
        return fail(1,
                    "no display to open a window on (" + why +
                        "); see the game without one with `zentavo shot --scene Playroom --out playroom.png`"
                        " or run it under a virtual display with `xvfb-run zentavo play`");

    zen::Platform::setPersistentDataPath(a.dataDir);
    zen::Platform::setSystemLinkOpener(true);
    if (a.offline) zen::Platform::setInternetReachability(zen::NetworkReachability::NotReachable);
    zen::Random::initState(seed);

    zen::SdlWindow::Options options;
    options.width = width;
    options.height = height;
    options.fullscreen = a.fullscreen;
    auto window = zen::SdlWindow::open(options, &error);
    if (!window) return fail(1, error);
    zen::SdlRenderer renderer(window->renderer(), root);
    zen::installAudio(root);
    if (!a.offline) zen::installWebRequests();

    zen::Runtime& rt = zen::Runtime::get();
    zen::Screen::set(window->pixelWidth(), window->pixelHeight(), window->displayScale());
    // The load's reasons are said once, as `shot` says them, not echoed as they are logged.
    const size_t firstLine = zen::Log::lines().size();
    zen::Log::setEcho(false);
    const bool loaded = rt.loadSceneNow(scene);
    zen::Log::setEcho(true);
    if (!loaded) {
        app::reportSceneLoadFailure("play", rt.buildList[static_cast<size_t>(scene)].name, firstLine);
        zen::shutdownAudio();
        return 1;
    }

    const double dt = rt.fixedDeltaTime;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double behind = dt;  // the first displayed frame runs one step, so every start() ran before it
    long steps = 0;
    bool presented = false;
    int exitCode = 0;
    zen::DrawList list;
    zen::ShownFrame shown;
    zen::Input& input = rt.input();
    // Sleeps until the next step is due (the display may not pace presents: no vsync, or a
    // virtual display).
    auto waitForNextStep = [&] {
        double ahead = dt - behind - static_cast<double>(SDL_GetPerformanceCounter() - last) / ticksPerSecond;
        SDL_Delay(static_cast<Uint32>(std::max(1.0, std::floor(ahead * 1000))));
    };

    while (window->pumpEvents(input) && !zen::Platform::quitRequested()) {
        bool resized = window->pixelWidth() != zen::Screen::width() ||
                       window->pixelHeight() != zen::Screen::height() ||
                       window->displayScale() != zen::Screen::displayScale();
        if (resized) zen::Screen::set(window->pixelWidth(), window->pixelHeight(), window->displayScale());
        if (window->takeDeviceReset()) {
            renderer.textures().clear();
            shown.forget();
        }
        if (resized || window->takeExposed()) shown.forget();

        Uint64 now = SDL_GetPerformanceCounter();
        behind = std::min(behind + static_cast<double>(now - last) / ticksPerSecond, kMaxStepsPerFrame * dt);
        last = now;
        int ran = 0;
        while (behind >= dt && ran < kMaxStepsPerFrame && !zen::Platform::quitRequested()) {
            if (shotSteps && steps >= *shotSteps) break;
            rt.step();
            behind -= dt;
            ++ran;
            ++steps;
        }
        if (zen::Platform::quitRequested()) break;
        bool shotDue = shotSteps && steps >= *shotSteps;
        if (ran == 0 && !resized && presented && !shotDue) {
            // Nothing changed: wait for the next step instead of drawing the same frame again.
            waitForNextStep();
            continue;
        }

        zen::RenderSystem::get().build(list);
        if (presented && !shotDue && shown.sameAs(list)) {
            // The steps moved nothing on screen: the window keeps the picture it has.
            waitForNextStep();
            continue;
        }
        renderer.draw(list);
        if (shotDue) {
            if (!saveWindowPixels(window->renderer(), window->pixelWidth(), window->pixelHeight(),
                                  a.screenshot[1], error)) {
                app::say("play", error);
                exitCode = 1;
            }
            zen::Platform::quit();
            break;
        }
        window->present();
        shown.remember(list);
        if (!presented) {
            presented = true;
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
            zen::Log::info("first frame on screen after " + std::to_string(ms) + " ms");
        }
    }
    // Closing the window ends the app the way the game's own quit does: the quitting
    // notification first (the game saves), then the device goes.
    zen::Platform::quit();
    zen::shutdownAudio();
    return exitCode;
}

void setup(CLI::App& root, int& exitCode) {
    auto* cmd = root.add_subcommand("play", "Play the game in a window (the default)");
    auto a = std::make_shared<PlayArgs>();
    cmd->add_flag("--fullscreen", a->fullscreen, "Fill the screen");
    cmd->add_option("--size", a->size, "Window size in screen points (default 1280x720)")->type_name("WxH");
    cmd->add_option("--data-dir", a->dataDir, "Data directory (default: $XDG_DATA_HOME/zentavo)")
        ->type_name("DIR");
    cmd->add_flag("--offline", a->offline, "Play without the network");
    cmd->add_flag("--verbose", a->verbose,
                  "Show every log line in the terminal, not only warnings and errors");
    cmd->add_option("--scene", a->scene, "Scene name or build index to start (default 0)")
        ->type_name("NAME|INDEX");
    cmd->add_option("--content", a->content, "Content folder (default: ./content, else the source tree's)")
        ->type_name("DIR");
    // For tests and measurements: a fixed seed, and a screenshot of the window that ends the app.
    cmd->add_option("--seed", a->seed)->group("");
    cmd->add_option("--screenshot-after", a->screenshot)->expected(2)->group("");
    cmd->callback([a, &exitCode] { exitCode = play(*a); });
}

app::RegisterCommand reg{setup};

}  // namespace
