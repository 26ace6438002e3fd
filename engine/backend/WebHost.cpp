// The browser's part of the host (built by emscripten only): the browser drives the frame loop
// (one turn per animation frame); the canvas fills the page at the device's pixel density (SDL
// resizes a resizable window's canvas with the page); the data folder is IndexedDB mounted at
// /zentavo, read back before the first scene loads and written through after every file the
// game replaces there and when the page is hidden. A hidden page may be dropped without another
// word, so it is told the app is paused (the game saves what it keeps) and the store is synced.
// Web requests are off: the page reports the network as unreachable.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <atomic>
#include <nlohmann/json.hpp>

#include "engine/backend/Host.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UIRect.h"

namespace zen {

namespace {

constexpr const char* kDataFolder = "/zentavo";

struct WebLoop {
    HostOptions options;
    std::unique_ptr<Host> host;
    bool storeRead = false, failed = false;
    uint64_t writesSynced = 0;
    int cssW = 0, cssH = 0;
    long framesShown = 0;
};
WebLoop* loop = nullptr;
std::atomic<bool> storeReadDone{false};
std::atomic<bool> syncing{false};

void syncStore() {
    if (syncing.exchange(true)) return;  // the next frame sees the writes still unsynced
    EM_ASM({
        FS.syncfs(
            false, function(err) {
                if (err) console.warn('zentavo: saving to the browser storage failed: ' + err);
                Module._zen_web_synced();
            });
    });
}

void turn(void*) {
    WebLoop& l = *loop;
    if (l.failed) return;
    if (!l.storeRead) {
        if (!storeReadDone.load()) return;  // IndexedDB not read back yet
        l.storeRead = true;
        std::string error;
        l.host = Host::open(l.options, error);
        if (!l.host) {
            l.failed = true;
            if (!error.empty()) Log::error(error);
            emscripten_cancel_main_loop();
            return;
        }
        EM_ASM({
            if (Module.zenStarted) Module.zenStarted();
        });
    }
    // The canvas follows the page; SDL reports a new size with its resize event.
    int w = EM_ASM_INT({ return window.innerWidth; }), h = EM_ASM_INT({ return window.innerHeight; });
    if (w != l.cssW || h != l.cssH) {
        l.cssW = w;
        l.cssH = h;
        l.host->resized();
    }
    const bool going = l.host->frame();
    if (l.host->drew()) {
        ++l.framesShown;
        if (l.framesShown == 1)
            EM_ASM({
                if (Module.zenFirstFrame) Module.zenFirstFrame();
            });
    }
    const uint64_t writes = completedFileWrites();
    if (writes != l.writesSynced) {
        l.writesSynced = writes;
        syncStore();
    }
    if (!going) {
        // The game quit (the exit dialog) or the screenshot was taken: the page keeps its last picture.
        const int code = l.host->exitCode();
        l.host.reset();
        syncStore();
        emscripten_cancel_main_loop();
        EM_ASM(
            {
                if (Module.zenEnded) Module.zenEnded($0);
            },
            code);
    }
}

}  // namespace

}  // namespace zen

extern "C" {
EMSCRIPTEN_KEEPALIVE void zen_web_store_read() {
    zen::storeReadDone = true;
}
EMSCRIPTEN_KEEPALIVE void zen_web_synced() {
    zen::syncing = false;
}
// Where an object of the running scene is, for the page's own tests: {"scene", "frames", and
// when `path` names an object "x", "y" (CSS pixels from the top left) and "parent" (its path)}.
EMSCRIPTEN_KEEPALIVE const char* zen_web_inspect(const char* path) {
    static std::string out;
    nlohmann::json j;
    zen::Runtime& rt = zen::Runtime::get();
    j["scene"] = rt.activeScene().name;
    j["frames"] = zen::loop ? zen::loop->framesShown : 0;
    j["drawnTurnMs"] = zen::loop && zen::loop->host ? zen::loop->host->medianDrawnTurnSeconds() * 1000 : 0;
    zen::GameObject* g = path && *path ? zen::GameObject::find(path) : nullptr;
    zen::Camera* cam = zen::Camera::main();
    if (g && (cam || g->getComponent<zen::UIRect>()) && zen::loop && zen::loop->host) {
        zen::Vec3 s = cam ? cam->worldToScreenPoint(g->transform().position()) : zen::Vec3{};
        if (auto* r = g->getComponent<zen::UIRect>()) {
            zen::Rect b = r->screenRect();
            s = {b.x + b.w / 2, b.y + b.h / 2, 0};
        }
        const float scale = zen::loop->host->window().displayScale();
        j["x"] = s.x / scale;
        j["y"] = (static_cast<float>(zen::Screen::height()) - s.y) / scale;
        zen::Transform* p = g->transform().parent();
        j["parent"] = p ? p->gameObject().path() : "";
        j["active"] = g->activeInHierarchy();
    }
    out = j.dump();
    return out.c_str();
}
// The page was hidden (another tab, the home button, the tab being closed).
EMSCRIPTEN_KEEPALIVE void zen_web_hidden() {
    if (!zen::loop || !zen::loop->host) return;
    zen::Platform::pause();
    zen::syncing = false;  // a sync still running may have missed this save: start one anyway
    zen::syncStore();
}
}

namespace zen {

void installPlatformServices() {
    Platform::Services s;
    s.openLink = [](const std::string& url, std::string& error) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        error = SDL_GetError();
        return false;
    };
    s.dataFolder = [](std::string&) -> std::optional<std::string> { return std::string(kDataFolder); };
    Platform::setServices(std::move(s));
}

void prepareHost(const HostOptions& options) {
    Host::useLog(options);
}

int runHost(const HostOptions& options, std::string&) {
    static WebLoop l;
    l.options = options;
    l.options.offline = true;
    l.options.width = EM_ASM_INT({ return window.innerWidth; });
    l.options.height = EM_ASM_INT({ return window.innerHeight; });
    loop = &l;
    // The saves and settings of earlier visits, read back before anything looks for them.
    EM_ASM(
        {
            var dir = UTF8ToString($0);
            try {
                FS.mkdir(dir);
            } catch (e) {
            }
            FS.mount(IDBFS, {}, dir);
            FS.syncfs(
                true, function(err) {
                    if (err) console.warn('zentavo: the browser storage could not be read: ' + err);
                    Module._zen_web_store_read();
                });
            var hidden = function() {
                Module._zen_web_hidden();
            };
            document.addEventListener(
                'visibilitychange', function() {
                    if (document.visibilityState == 'hidden') hidden();
                });
            window.addEventListener('pagehide', hidden);
        },
        kDataFolder);
    emscripten_set_main_loop_arg(turn, nullptr, 0, 1);
    return 0;  // not reached: the browser owns the loop
}

}  // namespace zen
