#include "sdk/desktop/DesktopSdk.h"

#include "engine/harness/Harness.h"
#include "engine/scene/Runtime.h"
#include "sdk/desktop/AdScreen.h"
#include "sdk/desktop/Desktop.h"
#include "sdk/desktop/Dispatcher.h"
#include "sdk/desktop/Simulation.h"

namespace sdkdesktop {

ZEN_ON_RESET(DesktopSdk_runState) {
    Simulation::get().reset();
    resetPrimo();
    resetOrbi();
    resetStatly();
    resetStore();
}

ZEN_ON_RUN_START(DesktopSdk_simulation) {
    Simulation::get().startRun();
}

namespace {
// The "sdk" key of automation scripts: the simulation setting of that run, over sdk.json.
const bool scriptKey = [] {
    zen::harnessHooks().scriptKeys["sdk"] = [](const nlohmann::json& value, std::string& error) {
        // Loads sdk.json first so that the script's keys win over it; startRun then does nothing
        // more until the next reset.
        Simulation::get().startRun();
        return Simulation::get().apply(value, error);
    };
    return true;
}();
}  // namespace

void installDesktopSdks() {
    Dispatcher::get();
    AdScreen::get();
    installPrimo();
    installOrbi();
    installStatly();
    installStore();
}

}  // namespace sdkdesktop
