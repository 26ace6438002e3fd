// The desktop's part of the host (Linux; the same SDL calls serve other desktops and Android): a
// loop that sleeps until the next step is due whenever a turn drew nothing, since the display
// may not pace presents (no vsync, a virtual display).
#include <SDL.h>
#include <malloc.h>

#include <cmath>
#include <cstdlib>

#include "engine/backend/CurlWebRequests.h"
#include "engine/backend/Host.h"
#include "engine/backend/MixerAudioDevice.h"
#include "engine/backend/SdlPlatformServices.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/platform/PendingWrites.h"

namespace zen {

void installPlatformServices() {
    // Links and the data folder through SDL, as on every system it runs on.
    installSdlPlatformServices();
    harnessHooks().onlineWebRequests = [] { return std::make_unique<CurlWebRequests>(); };
}

void prepareHost(const HostOptions& options) {
    // Pictures' pixel buffers (a megabyte and up) come from and go back to the system, so the
    // pictures of scenes left behind do not stay resident after the texture cache drops them.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    Host::useLog(options);
    // Saves write and flush off the frame. Not in the browser, whose pool of thread workers is
    // sized for the pictures' decodes and where a wait on a worker not yet started would hang.
    PendingWrites::setBackground(true);
    // Finding the sound device (or that there is none) runs beside the first frame.
    setAudioOpensOnWorker(true);
}

int runHost(const HostOptions& options, std::string& error) {
    // Without a runtime directory no Wayland compositor can be reached, and probing for one
    // only prints libwayland's complaint; SDL_VIDEODRIVER in the environment still wins.
    if (!std::getenv("XDG_RUNTIME_DIR")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    // The first scene's pictures are made while SDL reaches the display.
    TextureCache::Prefetch pictures = Host::preparePictures(options);
    std::string why;
    bool canOpen = canOpenWindow(&why);
    // A display that is named but does not answer may be one still starting (xvfb-run, a
    // session coming up): wait for it a little, saying so once.
    const char* display =
        std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : std::getenv("DISPLAY");
    if (!canOpen && display && display[0] && why.rfind("cannot start SDL video", 0) == 0) {
        Log::warning(std::string("the display ") + display + " does not answer yet (" + why +
                     "); waiting up to 3 s for it");
        for (int tries = 0; tries < 30 && !canOpen; ++tries) {
            SDL_Delay(100);
            canOpen = canOpenWindow(&why);
        }
    }
    if (!canOpen) {
        error = "no display to open a window on (" + why +
                "); see the game without one with `zentavo shot --scene Playroom --out playroom.png`"
                " or run it under a virtual display with `xvfb-run zentavo play`";
        return 1;
    }
    if (!options.offline) installWebRequests();
    auto host = Host::open(options, error, std::move(pictures));
    if (!host) {
        releaseWindowProbe();
        return 1;
    }
    while (host->frame())
        if (!host->drew())
            SDL_Delay(static_cast<Uint32>(std::max(1.0, std::floor(host->idleSeconds() * 1000))));
    int code = host->exitCode();
    error = host->error();
    host.reset();
    return code;
}

}  // namespace zen
