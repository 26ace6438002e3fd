// The automation harness: runs a script of input steps against a scene, headless at the fixed
// time step, and returns a JSON dump of what it saw (object snapshots, the log, recorded events).
// `zentavo script` is a thin wrapper; tests call runScript() directly. Three parts:
// Runner.cpp reads the script and runs it, Steps.h/.cpp is the table of step kinds (adding a
// step is one entry there), Dump.h/.cpp writes the dump.
//
// Script: {"start": <scene name or build index>, "screen": [w, h], "steps": [...]}; the steps
// and the run keys ("prefs", "network", "web", and those of other modules through
// HarnessHooks::scriptKeys) are described in docs/command-line.md ("zentavo script") and defined in
// stepKinds() (Steps.cpp) and Runner.cpp.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/JsonRead.h"

namespace zen {

class GameObject;
class WebRequests;

struct ScriptOptions {
    std::string dataDir;      // "" : a fresh temporary directory, removed afterwards
    uint64_t seed = 0;        // for the runtime's random source
    bool loadProject = true;  // read content/project.json first (tests set their own build list)
    // `zentavo shot`: a start scene in place of the script's (which may then be left out), a
    // screen size in place of the script's (0: the script's), and game time to run after the steps.
    std::optional<nlohmann::json> start;
    int screenWidth = 0, screenHeight = 0;
    double thenWait = 0;
    // `zentavo shot`: every frame runs the screen drawing passes as a window's present does, so
    // the picture is what a window shows at that time (a fade that moves per drawn frame).
    bool drawnFrames = false;
};

struct ScriptResult {
    int exitCode = 0;   // 0 ran; 1 could not run (start scene failed to load); 2 malformed script
    std::string dump;   // the JSON dump when exitCode is 0
    std::string error;  // one line when it is not, naming the step: "steps[3] (press): ..."
};

ScriptResult runScript(const std::string& scriptText, const ScriptOptions& options);

// Scripts nest no deeper than this (the parse stops at the first bracket beyond it: the JSON
// library copies and writes values recursively). jsonNestingDepth counts without parsing.
constexpr size_t kMaxScriptNesting = 64;
inline size_t jsonNestingDepth(std::string_view text) {
    return jsonNesting(text).deepest;
}

// Where the harness reaches modules above the engine (the app, the SDK stand-ins).
struct HarnessHooks {
    // Top-level script keys of other modules ("sdk": the ad and analytics simulation), applied
    // after the runtime is reset and before the start scene loads; false with a reason.
    std::map<std::string, std::function<bool(const nlohmann::json& value, std::string& error)>> scriptKeys;
    // The real network for "network": "online" (the app and tests with a backend set it).
    std::function<std::unique_ptr<WebRequests>()> onlineWebRequests;
};
HarnessHooks& harnessHooks();

// Pieces of the dump, for tests and tools.
nlohmann::ordered_json snapshotObjects();
// Floats as the dump writes them: 6 significant digits, magnitudes below 1e-6 as 0 (no -0),
// non-finite values as null.
nlohmann::ordered_json dumpNumber(double v);
// Every object of the active scene and of the surviving objects, inactive ones included, by
// path ("Root/Child"); null if none.
GameObject* findObjectByPath(const std::string& path);

}  // namespace zen
