// The game in a browser page: the desktop's SDK stand-ins, the project from the packed content
// (/content), then the browser's host from the home scene on.
#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <string>

#include "app/GameSetup.h"
#include "app/Messages.h"
#include "engine/backend/Host.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "sdk/desktop/DesktopSdk.h"

int main() {
    sdkdesktop::installDesktopSdks();
    zen::installPlatformServices();
    zen::HostOptions o;
    o.logPrefix = "zentavo: ";
    zen::prepareHost(o);
    o.contentRoot = "/content";
    o.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::string error;
    if (!app::loadProject(o.contentRoot, error)) {
        std::cerr << "zentavo: cannot load the project: " << error << "\n";
        return 1;
    }
    // For tests and measurements, as `zentavo play` takes them: ?scene=NAME&seed=N&shot=SECONDS
    // (a screenshot of the canvas into /shot.png after that much game time ends the run).
    auto param = [](const char* name) {
        char* v = reinterpret_cast<char*>(EM_ASM_INT(
            {
                var v = new URLSearchParams(location.search).get(UTF8ToString($0));
                return v == null ? 0 : allocateUTF8(v);
            },
            name));
        std::string text = v ? v : "";
        free(v);
        return text;
    };
    std::string scene = param("scene"), seed = param("seed"), shot = param("shot");
    if (!scene.empty()) {
        o.scene = app::resolveScene(scene, error);
        if (o.scene < 0) {
            std::cerr << "zentavo: " << error << "\n";
            return 1;
        }
    }
    if (!seed.empty() && !app::parseSeed(seed, o.seed, error)) {
        std::cerr << "zentavo: " << error << "\n";
        return 1;
    }
    if (!shot.empty()) {
        double s = std::atof(shot.c_str());
        o.shotSteps = static_cast<long>(std::ceil(s / zen::Runtime::get().fixedDeltaTime - 1e-6));
        o.shotPath = "/shot.png";
    }
    o.sceneLoadFailed = [](size_t firstLine) {
        const auto& lines = zen::Log::lines();
        for (size_t i = firstLine; i < lines.size(); ++i)
            if (lines[i].level == zen::LogLevel::Error) std::cerr << "zentavo: " << lines[i].text << "\n";
        std::cerr << "zentavo: the home scene could not be loaded\n";
    };
    int code = zen::runHost(o, error);
    if (!error.empty()) std::cerr << "zentavo: " << error << "\n";
    return code;
}
